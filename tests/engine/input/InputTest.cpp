#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"

using engine::Input;
using engine::InputEvent;

namespace {

// The game's view as "held, down, up" letters, and the device's view beside it.
std::string GameView(const Input& input) {
    return {input.IsPointerHeld() ? 'H' : '-', input.IsPointerDown() ? 'D' : '-', input.IsPointerUp() ? 'U' : '-'};
}

std::string RawView(const Input& input) {
    return {input.IsRawPointerHeld() ? 'H' : '-', input.IsRawPointerDown() ? 'D' : '-', input.IsRawPointerUp() ? 'U' : '-'};
}

// One frame of a capture story: the events applied at its start, whether a capture begins or
// ends after them (as an overlay opens or closes mid-frame), and what the game then sees.
struct Frame {
    const char* events;  // 'd' down, 'u' up
    int capture;         // +1 begin, -1 end, 0 nothing
    const char* game;
    const char* raw;
};

void Play(Input& input, const std::vector<Frame>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        input.BeginFrame(static_cast<std::int64_t>(i));
        for (const char* e = frames[i].events; *e; ++e) input.Apply(*e == 'd' ? InputEvent::Down({10, 10}) : InputEvent::Up());
        EXPECT_EQ(GameView(input), frames[i].game) << "frame " << i;
        EXPECT_EQ(RawView(input), frames[i].raw) << "frame " << i;
        if (frames[i].capture > 0) input.BeginCapture();
        if (frames[i].capture < 0) input.EndCapture();
    }
}

TEST(InputCapture, APressHeldWhenAnOverlayOpensIsReleasedForTheGame) {
    Input input;
    Play(input, {
                    {"d", 0, "HD-", "HD-"},
                    {"", +1, "H--", "H--"},  // the overlay opens with the finger down
                    {"", 0, "--U", "H--"},   // the game sees the release at once
                    {"u", 0, "---", "--U"},  // the real release never reaches it
                    {"", 0, "---", "---"},
                });
    EXPECT_TRUE(input.IsCaptured());
}

TEST(InputCapture, ThePressThatClosesAnOverlayAndItsReleaseNeverReachTheGame) {
    Input input;
    Play(input, {
                    {"", +1, "---", "---"},
                    {"d", 0, "---", "HD-"},
                    {"u", -1, "---", "--U"},  // the close button clicks on the release
                    {"", 0, "---", "---"},
                    {"d", 0, "HD-", "HD-"},  // the next press is the game's
                    {"u", 0, "--U", "--U"},
                });
    EXPECT_FALSE(input.IsCaptured());
}

TEST(InputCapture, AFingerStillDownAfterTheCloseStaysAwayFromTheGameUntilItLiftsAndPressesAgain) {
    Input input;
    Play(input, {
                    {"", +1, "---", "---"},
                    {"d", -1, "---", "HD-"},  // closed on the press itself
                    {"", 0, "---", "H--"},
                    {"u", 0, "---", "--U"},
                    {"d", 0, "HD-", "HD-"},
                });
}

TEST(InputCapture, NestedCapturesHoldUntilTheLastEndsAndAStrayEndIsIgnored) {
    Input input;
    input.EndCapture();
    EXPECT_FALSE(input.IsCaptured());
    Play(input, {
                    {"", +1, "---", "---"},
                    {"", +1, "---", "---"},
                    {"", -1, "---", "---"},
                    {"d", 0, "---", "HD-"},  // one overlay is still up
                    {"u", -1, "---", "--U"},
                    {"d", 0, "HD-", "HD-"},
                });
}

TEST(InputPause, APauseReleasesThePressAndIsHandedToTheFrameLoopOnce) {
    Input input;
    input.BeginFrame(0);
    input.Apply(InputEvent::Down({5, 5}));
    input.BeginFrame(1);
    input.Apply(InputEvent::Pause());
    EXPECT_EQ(GameView(input), "--U");
    EXPECT_EQ(input.TakeApplicationPause(), std::optional<bool>(true));
    EXPECT_EQ(input.TakeApplicationPause(), std::nullopt);
    input.Apply(InputEvent::Resume());
    EXPECT_EQ(input.TakeApplicationPause(), std::optional<bool>(false));
}

}  // namespace
