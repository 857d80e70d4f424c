#include <filesystem>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using engine::Input;
using engine::ScriptedInput;

namespace {

TEST(ScriptedInput, PressHoldReleaseAndBackFrameByFrame) {
    auto parsed = ScriptedInput::Parse(
        "# a tap and a hold\n"
        "2 down 100 200\n"
        "3 up\n"
        "5 down 10.5 20   # hold\n"
        "8 up\r\n"
        "9 back\n",
        "taps.txt");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    Input input;
    input.SetSource(std::make_unique<ScriptedInput>(std::move(parsed).Value()));

    // held, down, up, back per frame
    const char* expected[] = {"----", "----", "HD--", "--U-", "----", "HD--", "H---", "H---", "--U-", "---B", "----"};
    for (int frame = 0; frame < 11; ++frame) {
        input.BeginFrame(frame);
        std::string got = {input.IsPointerHeld() ? 'H' : '-', input.IsPointerDown() ? 'D' : '-', input.IsPointerUp() ? 'U' : '-',
                           input.IsBackDown() ? 'B' : '-'};
        EXPECT_EQ(got, expected[frame]) << "frame " << frame;
        if (frame == 6) {
            EXPECT_EQ(input.GetPointerPosition(), glm::vec2(10.5f, 20));
        }
    }
}

TEST(ScriptedInput, TapWithinOneFrameIsOnePress) {
    auto parsed = ScriptedInput::Parse("1 down 5 5\n1 up\n", "tap");
    Input input;
    input.SetSource(std::make_unique<ScriptedInput>(std::move(parsed).Value()));
    input.BeginFrame(1);
    EXPECT_TRUE(input.IsPointerDown());
    EXPECT_TRUE(input.IsPointerUp());
    EXPECT_FALSE(input.IsPointerHeld());
}

TEST(ScriptedInput, TapNamesAnElementAndReleasesOnTheNextFrame) {
    auto parsed = ScriptedInput::Parse("\n3 tap Revive Button  \n", "taps.txt");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    ScriptedInput script = std::move(parsed).Value();
    std::vector<engine::InputEvent> events;
    script.Poll(3, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, engine::InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[0].target, "Revive Button");
    EXPECT_EQ(events[0].origin, "taps.txt:2");
    events.clear();
    script.Poll(4, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, engine::InputEvent::Kind::PointerUp);

    Input input;
    input.SetTargetResolver([](std::string_view name) -> std::optional<glm::vec2> {
        if (name == "Revive Button") return glm::vec2(7, 8);
        return std::nullopt;
    });
    input.Apply(engine::InputEvent::Tap("Revive Button", "taps.txt:2"));
    EXPECT_EQ(input.GetPointerPosition(), glm::vec2(7, 8));
    EXPECT_THROW(input.Apply(engine::InputEvent::Tap("Ghost", "taps.txt:5")), engine::InputTargetError);
}

TEST(ScriptedInput, BadLinesNameTheSourceAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"x down 1 2", "script:1: expected a frame number from 0 to 1000000000, got 'x'"},
        {"\n\n-3 up", "script:3: expected a frame number from 0 to 1000000000, got '-3'"},
        {"9223372036854775807 tap PlayButton",
         "script:1: expected a frame number from 0 to 1000000000, got '9223372036854775807'"},
        {"1000000001 up", "script:1: expected a frame number from 0 to 1000000000, got '1000000001'"},
        {"1000000000 tap PlayButton", "script:1: a tap is released on the next frame: expected a frame number below 1000000000"},
        {"4 down inf 2", "script:1: expected 'down <x> <y>' with two finite numbers"},
        {"4 down 1 nan", "script:1: expected 'down <x> <y>' with two finite numbers"},
        {"4", "script:1: expected an event"},
        {"4 down 1", "script:1: expected 'down <x> <y>'"},
        {"4 down 1 y", "script:1: expected 'down <x> <y>'"},
        {"4 up now", "script:1: 'up' takes no arguments"},
        {"# fine\n4 jump", "script:2: unknown event 'jump'"},
        {"4 tap", "script:1: expected 'tap <name>'"},
    };
    for (const Case& c : cases) {
        auto parsed = ScriptedInput::Parse(c.text, "script");
        ASSERT_FALSE(parsed.Ok()) << c.text;
        EXPECT_EQ(parsed.Error().rfind(c.message, 0), 0u) << parsed.Error();
    }
    auto missing = ScriptedInput::Load("/nonexistent/input.txt");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("/nonexistent/input.txt"), std::string::npos);
    // A folder opens as a stream that reads as nothing: it must not pass as an empty script.
    auto folder = ScriptedInput::Load(std::filesystem::temp_directory_path());
    ASSERT_FALSE(folder.Ok());
    EXPECT_NE(folder.Error().find("is a folder"), std::string::npos);
}

}  // namespace
