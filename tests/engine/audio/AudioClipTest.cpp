#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutId(Bytes& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
}
void Chunk(Bytes& b, const char* id, const Bytes& body, std::uint32_t declared) {
    PutId(b, id);
    Put32(b, declared);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

struct WavFormat {
    unsigned encoding = 1;
    unsigned channels = 1;
    std::uint32_t rate = 8000;
    unsigned bits = 16;
    std::size_t dataBytes = 1600;
    // The data chunk claims more than it holds by this much (a cut-off file).
    std::uint32_t missingBytes = 0;
    bool withFmt = true;
    bool withData = true;
    bool extensible = false;
    bool oddChunkFirst = false;  // an odd-sized chunk before fmt, with its padding byte
};

Bytes MakeWav(const WavFormat& s) {
    Bytes fmt;
    Put16(fmt, s.extensible ? 0xFFFE : s.encoding);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    Put32(fmt, s.rate * s.channels * s.bits / 8);
    Put16(fmt, s.channels * s.bits / 8);
    Put16(fmt, s.bits);
    if (s.extensible) {
        Put16(fmt, 22);
        Put16(fmt, s.bits);
        Put32(fmt, 0);
        Put16(fmt, s.encoding);
        for (int i = 0; i < 14; ++i) fmt.push_back(0);
    }
    Bytes body;
    PutId(body, "WAVE");
    if (s.oddChunkFirst) Chunk(body, "LIST", Bytes(5, 'x'), 5);
    if (s.withFmt) Chunk(body, "fmt ", fmt, static_cast<std::uint32_t>(fmt.size()));
    if (s.withData) {
        Bytes data(s.dataBytes);
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
        Chunk(body, "data", data, static_cast<std::uint32_t>(data.size() + s.missingBytes));
    }
    Bytes out;
    PutId(out, "RIFF");
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

void WriteFile(const fs::path& file, const Bytes& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(AudioClipWav, ReadsPcmInEveryLayout) {
    struct Case {
        const char* name;
        WavFormat format;
        int channels, bits;
        std::size_t samples;
    };
    const Case cases[] = {
        {"mono 16-bit", {.channels = 1, .bits = 16, .dataBytes = 1600}, 1, 16, 800},
        {"stereo 16-bit", {.channels = 2, .bits = 16, .dataBytes = 1600}, 2, 16, 400},
        {"mono 8-bit", {.channels = 1, .bits = 8, .dataBytes = 1600}, 1, 8, 1600},
        {"stereo 8-bit", {.channels = 2, .bits = 8, .dataBytes = 1600}, 2, 8, 800},
        {"extensible PCM", {.channels = 2, .bits = 16, .dataBytes = 1600, .extensible = true}, 2, 16, 400},
        {"padded odd chunk before fmt", {.dataBytes = 1600, .oddChunkFirst = true}, 1, 16, 800},
        {"partial last frame dropped", {.channels = 2, .bits = 16, .dataBytes = 1603}, 2, 16, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = engine::AudioClip::ParseWav(MakeWav(c.format), "beep");
        ASSERT_TRUE(parsed.Ok()) << parsed.Error();
        const auto& clip = parsed.Value();
        EXPECT_EQ(clip->GetName(), "beep");
        EXPECT_EQ(clip->GetChannels(), c.channels);
        EXPECT_EQ(clip->GetBitsPerSample(), c.bits);
        EXPECT_EQ(clip->GetFrequency(), 8000);
        EXPECT_EQ(clip->GetSamples(), c.samples);
        EXPECT_DOUBLE_EQ(clip->GetLength(), static_cast<double>(c.samples) / 8000.0);
        // The samples are the data chunk's bytes, in order.
        ASSERT_GE(clip->GetData().size(), 2u);
        EXPECT_EQ(clip->GetData()[1], 7);
    }
}

TEST(AudioClipWav, RefusesWhatItCannotPlayAndSaysWhy) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* expected;
    };
    Bytes notRiff = MakeWav({});
    notRiff[0] = 'X';
    const Case cases[] = {
        {"not RIFF", notRiff, "not a WAV file"},
        {"too short for a header", Bytes{'R', 'I', 'F', 'F'}, "not a WAV file"},
        {"truncated data", MakeWav({.missingBytes = 400}), "truncated"},
        {"float samples", MakeWav({.encoding = 3, .bits = 16}), "unsupported encoding 3"},
        {"extensible float", MakeWav({.encoding = 3, .extensible = true}), "unsupported encoding 3"},
        {"24-bit", MakeWav({.bits = 24, .dataBytes = 1500}), "24 bits"},
        {"three channels", MakeWav({.channels = 3, .dataBytes = 1500}), "channel count 3"},
        {"zero rate", MakeWav({.rate = 0}), "sample rate 0"},
        {"no fmt", MakeWav({.withFmt = false}), "no fmt chunk"},
        {"no data", MakeWav({.withData = false}), "no data chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = engine::AudioClip::ParseWav(c.bytes, "x");
        ASSERT_FALSE(clip.Ok());
        EXPECT_THAT(clip.Error(), HasSubstr(c.expected));
    }
}

// A clip of a file reads its samples when first asked for them: the same samples as the file's
// bytes parsed at once, and its length known before.
TEST(AudioClipWav, AFileClipReadLaterHoldsTheSameSamples) {
    const fs::path folder = fs::temp_directory_path() / ("vintrel-lazy-audio-" + std::to_string(::getpid()));
    const WavFormat formats[] = {
        {.channels = 1, .bits = 16, .dataBytes = 1600, .oddChunkFirst = true},
        {.channels = 2, .bits = 16, .dataBytes = 1603},
        {.channels = 1, .bits = 8, .dataBytes = 999},
    };
    for (const WavFormat& format : formats) {
        SCOPED_TRACE(std::to_string(format.channels) + " channels, " + std::to_string(format.bits) + " bits");
        const Bytes bytes = MakeWav(format);
        const fs::path file = folder / "clip.wav";
        WriteFile(file, bytes);
        const auto parsed = engine::AudioClip::ParseWav(bytes, "clip");
        const auto loaded = engine::AudioClip::LoadWav(file, "clip");
        ASSERT_TRUE(parsed.Ok()) << parsed.Error();
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        const auto& clip = loaded.Value();
        EXPECT_EQ(clip->GetSamples(), parsed.Value()->GetSamples());
        EXPECT_EQ(clip->GetChannels(), format.channels);
        EXPECT_EQ(clip->GetBitsPerSample(), format.bits);
        EXPECT_EQ(clip->GetData(), parsed.Value()->GetData());

        // A file gone before the first play leaves silence of the clip's length.
        const auto orphan = engine::AudioClip::LoadWav(file, "clip");
        ASSERT_TRUE(orphan.Ok()) << orphan.Error();
        fs::remove(file);
        const std::uint8_t silence = format.bits == 8 ? 0x80 : 0;
        EXPECT_EQ(orphan.Value()->GetData(), Bytes(parsed.Value()->GetData().size(), silence));
        EXPECT_EQ(clip->GetData(), parsed.Value()->GetData()) << "read once, kept";
    }
    fs::remove_all(folder);
}

class AudioClipAssets : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("vintrel-audio-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        WriteFile(m_root / "Sounds" / "Beep.wav", MakeWav({}));
        WriteFile(m_root / "Sounds" / "Cut.wav", MakeWav({.missingBytes = 10}));
    }
    void TearDown() override { fs::remove_all(m_root); }
    void WritePrefab(const std::string& clip) {
        std::ofstream(m_root / "Prefabs" / "Speaker.json")
            << R"({"name": "Speaker", "components": [{"type": "AudioSource", "m_clip": )" << clip
            << R"(, "m_volume": 0.5, "m_loop": true}]})";
    }
    fs::path m_root;
};

TEST_F(AudioClipAssets, LoaderSharesClipsAndReportsEachBadOneOnceByName) {
    vintrel::test::TestWorld world(m_root.string());
    auto& loader = engine::AudioClipLoader::Of(*world);
    const auto loaded = loader.Load("Sounds/Beep");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const engine::AudioClipPtr& beep = loaded.Value();
    EXPECT_EQ(beep->GetName(), "Beep");
    EXPECT_EQ(loader.Load("Sounds/Beep").Value(), beep) << "read once, shared";
    EXPECT_TRUE(world.LogLines().empty());

    struct Case {
        const char* path;
        std::vector<const char*> expected;
    };
    const Case cases[] = {
        {"Sounds/Gone", {"\"Sounds/Gone\"", "missing", "Gone.wav"}},
        {"Sounds/Cut", {"\"Sounds/Cut\"", "broken", "Cut.wav", "truncated"}},
        {"../outside", {"\"../outside\"", "leaves the assets folder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::size_t before = world.LogLines().size();
        const auto first = loader.Load(c.path);
        const auto again = loader.Load(c.path);
        ASSERT_FALSE(first.Ok());
        ASSERT_FALSE(again.Ok());
        ASSERT_EQ(world.LogLines().size(), before + 1) << "reported once";
        for (const char* part : c.expected) EXPECT_THAT(world.LogLines().back(), HasSubstr(part));
        EXPECT_EQ(first.Error(), world.LogLines().back());
        EXPECT_EQ(again.Error(), first.Error());
    }
}

TEST_F(AudioClipAssets, PrefabFieldTakesAClipAndAMissingOneLeavesItSilent) {
    fs::create_directories(m_root / "Prefabs");
    {
        WritePrefab(R"("Sounds/Beep")");
        vintrel::test::TestWorld world(m_root.string());
        engine::SceneObject* prefab = engine::Resources::Of(*world).LoadPrefab("Prefabs/Speaker").ValueOr(nullptr);
        ASSERT_NE(prefab, nullptr) << (world.LogLines().empty() ? "" : world.LogLines().back());
        const auto* source = prefab->GetComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->GetClip(), nullptr);
        EXPECT_EQ(source->GetClip()->GetName(), "Beep");
        EXPECT_FLOAT_EQ(source->GetVolume(), 0.5f);
        EXPECT_TRUE(source->GetLoop());
    }
    {
        WritePrefab(R"("Sounds/Gone")");
        vintrel::test::TestWorld world(m_root.string());
        engine::SceneObject* prefab = engine::Resources::Of(*world).LoadPrefab("Prefabs/Speaker").ValueOr(nullptr);
        ASSERT_NE(prefab, nullptr) << "a missing sound does not break the prefab";
        EXPECT_EQ(prefab->GetComponent<engine::AudioSource>()->GetClip(), nullptr);
        ASSERT_EQ(world.LogLines().size(), 1u);
        EXPECT_THAT(world.LogLines()[0], HasSubstr("\"Sounds/Gone\""));
    }
    {
        WritePrefab("12");
        vintrel::test::TestWorld world(m_root.string());
        const auto prefab_load = engine::Resources::Of(*world).LoadPrefab("Prefabs/Speaker");
        ASSERT_FALSE(prefab_load.Ok()) << "a value that is no path is an asset error";
        const std::string& error = prefab_load.Error();
        EXPECT_THAT(error, HasSubstr("m_clip"));
        EXPECT_THAT(error, HasSubstr("expected a sound path"));
    }
}

}  // namespace
