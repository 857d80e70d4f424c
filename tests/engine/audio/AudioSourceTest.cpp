#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr double CLIP_LENGTH = 0.5;
constexpr double TOLERANCE = 1e-3;

engine::AudioClipPtr HalfSecondClip() {
    return std::make_shared<engine::AudioClip>("tone", 1, 8000, 16, std::vector<std::uint8_t>(8000, 0));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : source(world->CreateObject("Speaker").AddComponent<engine::AudioSource>()) {
        source.SetClip(HalfSecondClip());
    }
    // Frames of the fixed 1/60 s step.
    void Wait(double seconds) { world.Step(static_cast<int>(std::lround(seconds * 60.0))); }
    engine::AudioDevice& Device() { return engine::AudioDevice::Of(*world); }

    vintrel::test::TestWorld world;
    engine::AudioSource& source;
};

TEST_F(AudioSourceTest, PlayingFlagFollowsLengthPitchLoopAndDelay) {
    struct Check {
        double at;  // seconds after the play
        bool playing;
        double time;
    };
    struct Case {
        const char* name;
        bool loop;
        float pitch;
        float delay;
        std::vector<Check> checks;
    };
    const Case cases[] = {
        {"plays its length", false, 1.0f, 0.0f, {{0.25, true, 0.25}, {0.45, true, 0.45}, {0.55, false, 0.0}}},
        {"pitch 2 plays it twice as fast", false, 2.0f, 0.0f, {{0.2, true, 0.4}, {0.3, false, 0.0}}},
        {"loops until stopped", true, 1.0f, 0.0f, {{0.75, true, 0.25}, {2.1, true, 0.1}}},
        {"waits out its delay, playing", false, 1.0f, 0.3f, {{0.2, true, 0.0}, {0.5, true, 0.2}, {0.85, false, 0.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source.SetLoop(c.loop);
        source.SetPitch(c.pitch);
        if (c.delay > 0) source.PlayDelayed(c.delay);
        else source.Play();
        EXPECT_TRUE(source.IsPlaying());
        double now = 0;
        for (const Check& check : c.checks) {
            Wait(check.at - now);
            now = check.at;
            SCOPED_TRACE(check.at);
            EXPECT_EQ(source.IsPlaying(), check.playing);
            EXPECT_NEAR(source.GetTime(), check.time, TOLERANCE);
        }
        source.Stop();
        EXPECT_FALSE(source.IsPlaying());
    }
    EXPECT_FALSE(Device().HasOutput()) << "a fixed-step run opens no sound device";
}

TEST_F(AudioSourceTest, ChangesWhilePlayingCarryOnFromWhereTheSoundIs) {
    source.Play();
    Wait(0.1);
    source.SetPitch(2.0f);
    EXPECT_NEAR(source.GetTime(), 0.1, TOLERANCE);
    Wait(0.15);
    EXPECT_NEAR(source.GetTime(), 0.4, TOLERANCE);
    Wait(0.1);
    EXPECT_FALSE(source.IsPlaying());

    source.SetPitch(1.0f);
    source.SetLoop(true);
    source.Play();
    Wait(1.1);
    source.SetLoop(false);
    EXPECT_NEAR(source.GetTime(), 0.1, TOLERANCE);
    Wait(0.35);
    EXPECT_TRUE(source.IsPlaying()) << "only the current turn of the loop is left";
    Wait(0.1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopsWhenDisabledAndPlaysNothingWithoutAClip) {
    source.SetLoop(true);
    source.Play();
    Wait(0.2);
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());

    source.SetEnabled(true);
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0);
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEverySourceAndResumesIt) {
    auto& late = world->CreateObject("Late").AddComponent<engine::AudioSource>();
    late.SetClip(HalfSecondClip());
    source.Play();
    Wait(0.2);

    Device().SetPaused(true);
    late.Play();  // starts when the output is released
    Wait(1.0);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.GetTime(), 0.2, TOLERANCE);
    EXPECT_NEAR(late.GetTime(), 0.0, TOLERANCE);

    Device().SetPaused(false);
    Wait(0.2);
    EXPECT_NEAR(source.GetTime(), 0.4, TOLERANCE);
    EXPECT_NEAR(late.GetTime(), 0.2, TOLERANCE);

    // The application's pause holds the output the same way.
    world->SetApplicationPaused(true);
    Wait(1.0);
    EXPECT_NEAR(source.GetTime(), 0.4, TOLERANCE);
    world->SetApplicationPaused(false);
    Wait(0.2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(late.GetTime(), 0.4, TOLERANCE);
}

// Each output follows the sources' state: OpenAL (without sound hardware OpenAL Soft's own null
// backend) and the null output, which has no clock of its own and ends a sound when the source
// stops it.
struct OutputCase {
    const char* name;
    engine::AudioDevice::Opener opener;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

engine::Result<std::unique_ptr<engine::AudioOutput>> OpenOpenAl() {
    // A driver list the user set is kept; otherwise OpenAL Soft's null backend, so that OpenAL
    // itself runs on a machine without sound hardware too.
    setenv("ALSOFT_DRIVERS", "null", 0);
    return engine::OpenAlOutput::Open();
}

class AudioOutputTest : public AudioSourceTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(AudioOutputTest, OutputFollowsTheSourceState) {
    Device().SetMode(engine::AudioDevice::Mode::System);
    Device().SetOpener(GetParam().opener);
    if (!Device().GetOutput()) GTEST_SKIP() << "no OpenAL device, not even the null backend";
    source.SetVolume(0.0f);
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.IsOutputPlaying());

    Device().SetPaused(true);
    world.Step();
    EXPECT_FALSE(source.IsOutputPlaying());
    Device().SetPaused(false);
    world.Step();
    EXPECT_TRUE(source.IsOutputPlaying());

    source.Stop();
    EXPECT_FALSE(source.IsOutputPlaying());

    // A delayed start reaches the output once its time has come; an ended sound leaves it.
    source.SetLoop(false);
    source.PlayDelayed(0.2f);
    EXPECT_FALSE(source.IsOutputPlaying());
    Wait(0.25);
    EXPECT_TRUE(source.IsOutputPlaying());
    Wait(0.5);
    EXPECT_FALSE(source.IsOutputPlaying());
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioOutputTest,
                         ::testing::Values(OutputCase{"OpenAl", &OpenOpenAl},
                                           OutputCase{"Null",
                                                      []() -> engine::Result<std::unique_ptr<engine::AudioOutput>> {
                                                          return std::unique_ptr<engine::AudioOutput>(
                                                              std::make_unique<engine::NullAudioOutput>());
                                                      }}),
                         [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

// Without a backend the system's output is the null one: sources still reach an output.
TEST_F(AudioSourceTest, WithoutABackendTheSystemOutputIsTheNullOutput) {
    Device().SetMode(engine::AudioDevice::Mode::System);
    ASSERT_NE(Device().GetOutput(), nullptr);
    EXPECT_EQ(Device().GetOutput()->GetDeviceName(), engine::NullAudioOutput::DEVICE_NAME);
    source.Play();
    EXPECT_TRUE(source.IsOutputPlaying());
}

// An opener that fails leaves the sources silent, and says why in the log.
TEST_F(AudioSourceTest, AnOutputThatDoesNotOpenLeavesTheSourcesSilent) {
    Device().SetMode(engine::AudioDevice::Mode::System);
    Device().SetOpener([]() -> engine::Result<std::unique_ptr<engine::AudioOutput>> { return engine::Fail("the card is gone"); });
    std::vector<std::string> lines;
    world->GetLog().SetSink([&lines](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(Device().GetOutput(), nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"audio: the card is gone"});
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.IsOutputPlaying());
}

}  // namespace
