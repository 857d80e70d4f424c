#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TracedRunTest.h"

namespace {

namespace fs = std::filesystem;

/// The settings page through the command line: its switches act at once and hold across a
/// restart with the same data folder.
class SettingsRunTest : public vintrel::test::TracedRunTest {
protected:
    static constexpr const char* LEVEL3 = "--level 3 --ads nofill --frames 200 --input ";
    /// The values a run stored under `key`, in order.
    static std::vector<int> Stored(const std::vector<Json>& lines, const std::string& key) {
        std::vector<int> values;
        for (const Json& line : Events(lines, "prefs"))
            if (line["key"] == key) values.push_back(line["value"].get<int>());
        return values;
    }
    static std::vector<bool> Music(const std::vector<Json>& lines) {
        std::vector<bool> playing;
        for (const Json& line : Events(lines, "music")) playing.push_back(line["playing"].get<bool>());
        return playing;
    }
};

TEST_F(SettingsRunTest, SwitchesActAtOnceAndHoldAcrossARestart) {
    const fs::path data = m_dir / "data";
    const auto first = RunIn(data, LEVEL3 + Script("20 tap SettingsButton\n80 tap MusicButton\n100 tap SoundButton\n"
                                                   "120 tap VibrationButton\n"));
    EXPECT_EQ(Stored(first, "MUSIC_ON"), std::vector<int>{0});
    EXPECT_EQ(Stored(first, "SOUND_ON"), std::vector<int>{0});
    EXPECT_EQ(Stored(first, "VASK_VIBRATE"), std::vector<int>{0});
    const auto music = Events(first, "music");
    ASSERT_EQ(Music(first), (std::vector<bool>{true, false})) << "playing from the start, stopped by its switch";
    EXPECT_LE(FrameOf(music[1]), 82) << "at once";
    EXPECT_EQ(Events(first, "vibrate").size(), 0u) << "switching vibration off does not vibrate";

    // The same data folder: everything still off, so each switch now turns back on.
    const auto second = RunIn(data, LEVEL3 + Script("20 tap SettingsButton\n80 tap MusicButton\n100 tap SoundButton\n"
                                                    "120 tap VibrationButton\n"));
    EXPECT_EQ(Stored(second, "MUSIC_ON"), std::vector<int>{1});
    EXPECT_EQ(Stored(second, "SOUND_ON"), std::vector<int>{1});
    EXPECT_EQ(Stored(second, "VASK_VIBRATE"), std::vector<int>{1});
    const auto again = Events(second, "music");
    ASSERT_EQ(Music(second), std::vector<bool>{true}) << "silent until both switches were back on";
    EXPECT_GE(FrameOf(again[0]), 101);
    EXPECT_EQ(Events(second, "vibrate").size(), 1u) << "switching vibration on vibrates once as feedback";
}

TEST_F(SettingsRunTest, ThePagesButtonsAreTheOnesClicked) {
    const auto lines = Run(LEVEL3 + Script("20 tap SettingsButton\n80 tap MusicButton\n140 tap CloseButton\n"));
    std::vector<std::string> clicked;
    for (const Json& line : Events(lines, "ui_click")) clicked.push_back(line["object"]);
    EXPECT_EQ(clicked, (std::vector<std::string>{"HUD/Home/SettingsButton", "UIRoot/Settings/Panel/MusicButton",
                                                 "UIRoot/Settings/Panel/CloseButton"}));
    EXPECT_EQ(Events(lines, "run_start").size(), 0u) << "no press on the page or its button started the run";
}

}  // namespace
