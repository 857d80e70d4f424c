#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/crypto/Base64.h"
#include "src/persistence/LineLinksData.h"
#include "src/persistence/SaveData.h"
#include "src/persistence/VaskSaver.h"
#include "tests/engine/crypto/CryptoVectors.h"
#include "tests/support/TestWorld.h"

namespace {

using Vask::VaskSaver;
namespace vectors = vintrel::test::crypto_vectors;

constexpr const char* SAVE_KEY = "vask_savedataSaveData";

bool Logged(const vintrel::test::TestWorld& world, const std::string& text) {
    for (const std::string& line : world.LogLines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(VaskSaver, RecordedVectorsDecrypt) {
    vintrel::test::TestWorld world;
    for (const auto& v : vectors::STORED_VECTORS) {
        std::string plain = "stale";
        EXPECT_TRUE(VaskSaver::TryDecrypt(v.stored, v.password, plain)) << v.stored;
        EXPECT_EQ(plain, v.plain);
    }
    std::string plain;
    ASSERT_TRUE(VaskSaver::TryDecrypt(vectors::STORED_WITH_BOM, "quorbintelf", plain));
    EXPECT_EQ(plain, R"({"m_lastLevelPlayed":3})") << "the byte-order mark is read, not kept";
}

TEST(VaskSaver, EncryptsWithAFreshVectorEachTimeAndReadsItBack) {
    vintrel::test::TestWorld world;
    for (const std::string& text : {std::string(R"({"m_lastLevelPlayed":12})"), std::string(), std::string("h\xC3\xA9")}) {
        const std::string first = VaskSaver::Encrypt(text, "quorbintelf");
        const std::string second = VaskSaver::Encrypt(text, "quorbintelf");
        EXPECT_NE(first, second) << "the vector is random for every write";
        std::string plain;
        EXPECT_TRUE(VaskSaver::TryDecrypt(first, "quorbintelf", plain));
        EXPECT_EQ(plain, text);
        const std::size_t blocks = text.size() / 8 + 1;
        EXPECT_EQ(engine::crypto::Base64Decode(first).Value().size(), 8 + 8 * blocks) << "vector + padded ciphertext";
    }
    EXPECT_EQ(VaskSaver::Encrypt("", "p").size(), 24u) << "Base64 of 16 bytes";
}

TEST(VaskSaver, AnEmptyPasswordIsAProgrammingError) {
    vintrel::test::TestWorld world;
    try {
        VaskSaver::Encrypt("text", "");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "password NULL");
    }
}

TEST(VaskSaver, MalformedOrForeignTextIsRefusedWithoutThrowing) {
    vintrel::test::TestWorld world;
    const std::string good = vectors::STORED_VECTORS[0].stored;  // 32 Base64 characters, 24 bytes
    engine::crypto::Bytes damaged = engine::crypto::Base64Decode(good).Value();
    damaged.back() ^= 0x5A;  // the last block, and so the padding, decrypts to garbage
    const struct {
        const char* name;
        std::string text;
        const char* password;
        const char* reason;
    } cases[] = {
        {"another password", good, "another-password", "DES-CBC"},
        {"truncated to whole blocks", good.substr(0, 20), "quorbintelf", "DES-CBC"},
        {"truncated mid-quantum", good.substr(0, 30), "quorbintelf", "multiple of 4"},
        {"shorter than the vector", "AAEC", "quorbintelf", "DES-CBC"},
        {"not Base64", "AAECAwQFBgdr5S1pM09adaV9xd2d2oHf*gxr19r0k7Y=", "quorbintelf", "character"},
        {"padding in the middle", "AAECAwQFBgdr5S1p=09adaV9xd2d2oHfKgxr19r0k7Y=", "quorbintelf", "'='"},
        {"wrong padding bytes", engine::crypto::Base64Encode(damaged), "quorbintelf", "DES-CBC"},
    };
    for (const auto& c : cases) {
        std::string plain = "stale";
        bool ok = true;
        EXPECT_NO_THROW(ok = VaskSaver::TryDecrypt(c.text, c.password, plain)) << c.name;
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(plain, "") << c.name;
        EXPECT_TRUE(Logged(world, c.reason)) << c.name << ": expected the log to name " << c.reason;
    }
}

TEST(VaskSaver, EmptyInputsAreRefusedSilently) {
    vintrel::test::TestWorld world;
    std::string plain = "stale";
    EXPECT_FALSE(VaskSaver::TryDecrypt("", "quorbintelf", plain));
    EXPECT_EQ(plain, "");
    plain = "stale";
    EXPECT_FALSE(VaskSaver::TryDecrypt(vectors::STORED_VECTORS[0].stored, "", plain));
    EXPECT_EQ(plain, "");
    EXPECT_TRUE(world.LogLines().empty());
}

TEST(VaskSaver, SavesCompactJsonInDeclaredOrderUnderThePrefixedKey) {
    vintrel::test::TestWorld world;
    EXPECT_TRUE(VaskSaver::IsDirty()) << "dirty from the start";
    Vask::SaveData data;
    data.m_lastLevelPlayed = 7;
    VaskSaver::Save(data, "SaveData");
    EXPECT_FALSE(VaskSaver::IsDirty());
    VaskSaver::Save(Vask::LineLinksData(), "");
    std::string plain;
    ASSERT_TRUE(VaskSaver::TryDecrypt(engine::Prefs::Of(*world).GetString(SAVE_KEY, ""), "quorbintelf", plain));
    EXPECT_EQ(plain, R"({"m_lastLevelPlayed":7})");
    ASSERT_TRUE(VaskSaver::TryDecrypt(engine::Prefs::Of(*world).GetString("vask_savedata", ""), "quorbintelf", plain));
    EXPECT_EQ(plain, R"({"m_saveLvl":-1,"m_percentage":0,"m_timer":0,"m_cancelCount":0})");
    ASSERT_TRUE(VaskSaver::TryDecrypt(VaskSaver::GetStringData(data), "quorbintelf", plain));
    EXPECT_EQ(plain, R"({"m_lastLevelPlayed":7})");
    VaskSaver::SetDirty(true);
    EXPECT_TRUE(VaskSaver::IsDirty());
}

TEST(VaskSaver, LoadsWhatWasSavedAndSaysWhenNothingIs) {
    vintrel::test::TestWorld world;
    EXPECT_FALSE(VaskSaver::Load<Vask::SaveData>("SaveData").has_value());
    EXPECT_TRUE(Logged(world, "First load game m_data!"));
    engine::Prefs::Of(*world).SetString(SAVE_KEY, vectors::STORED_VECTORS[4].stored);
    const auto loaded = VaskSaver::Load<Vask::SaveData>("SaveData");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->GetLastLevelPlayed(), 17);
}

TEST(VaskSaver, AnUnreadableSaveIsKeptAsideUnchanged) {
    const struct {
        const char* name;
        std::string stored;
        const char* reason;
    } cases[] = {
        {"written under another password", vectors::STORED_VECTORS[3].stored, "does not decrypt"},
        {"decrypts to text that is not JSON", vectors::STORED_NOT_JSON, "not JSON"},
        {"decrypts to another record", vectors::STORED_VECTORS[2].stored, "no such field"},
        {"not Base64", "%%%%", "does not decrypt"},
    };
    for (const auto& c : cases) {
        vintrel::test::TestWorld world;
        engine::Prefs& prefs = engine::Prefs::Of(*world);
        prefs.SetString(SAVE_KEY, c.stored);
        prefs.SetString(std::string(SAVE_KEY) + ".unreadable-1", "an earlier one");
        std::optional<Vask::SaveData> loaded;
        EXPECT_NO_THROW(loaded = VaskSaver::Load<Vask::SaveData>("SaveData")) << c.name;
        EXPECT_FALSE(loaded.has_value()) << c.name;
        EXPECT_EQ(prefs.GetString(std::string(SAVE_KEY) + ".unreadable-2", ""), c.stored) << c.name;
        EXPECT_EQ(prefs.GetString(std::string(SAVE_KEY) + ".unreadable-1", ""), "an earlier one") << c.name;
        EXPECT_EQ(prefs.GetString(SAVE_KEY, ""), c.stored) << c.name << ": Load itself overwrites nothing";
        EXPECT_TRUE(Logged(world, c.reason)) << c.name;
        EXPECT_TRUE(Logged(world, "vask_savedataSaveData.unreadable-2")) << c.name;
    }
}

class VaskSaverPasswordTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_assets = std::filesystem::temp_directory_path() / ("vintrel-saver-" + std::to_string(::getpid()) + "-" +
                                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_assets / "Settings");
    }
    void TearDown() override { std::filesystem::remove_all(m_assets); }
    void WriteSettings(const std::string& text) { std::ofstream(m_assets / "Settings" / "VaskSaver.json") << text; }

    std::filesystem::path m_assets;
};

TEST_F(VaskSaverPasswordTest, ThePasswordIsAnAssetSettingWithADefault) {
    const struct {
        const char* settings;
        const char* password;
        const char* reported;
    } cases[] = {
        {nullptr, "quorbintelf", nullptr},
        {R"({"PASSWORD": "other-password"})", "other-password", nullptr},
        {R"({"PASSWORD": ""})", "quorbintelf", "PASSWORD must be a non-empty text"},
        {R"({"password": "x"})", "quorbintelf", "expected an object with \"PASSWORD\""},
        {R"({"PASSWORD": )", "quorbintelf", "VaskSaver.json"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(m_assets / "Settings" / "VaskSaver.json");
        if (c.settings) WriteSettings(c.settings);
        vintrel::test::TestWorld world(m_assets.string());
        EXPECT_EQ(VaskSaver::PASSWORD(), c.password) << (c.settings ? c.settings : "no settings");
        if (c.reported) {
            EXPECT_TRUE(Logged(world, c.reported)) << c.settings;
        }
    }
}

TEST_F(VaskSaverPasswordTest, ASaveUnderAnotherPasswordIsNotRead) {
    WriteSettings(R"({"PASSWORD": "other-password"})");
    vintrel::test::TestWorld world(m_assets.string());
    Vask::SaveData data;
    data.m_lastLevelPlayed = 4;
    VaskSaver::Save(data, "SaveData");
    const std::string stored = engine::Prefs::Of(*world).GetString(SAVE_KEY, "");
    std::string plain;
    // A wrong key passes the padding check for about one random vector in 256, giving noise:
    // what matters is that the record never comes back under it.
    const bool opened = VaskSaver::TryDecrypt(stored, "quorbintelf", plain);
    EXPECT_FALSE(opened && plain == R"({"m_lastLevelPlayed":4})");
    EXPECT_TRUE(VaskSaver::TryDecrypt(stored, "other-password", plain));
    EXPECT_EQ(plain, R"({"m_lastLevelPlayed":4})");
}

}  // namespace
