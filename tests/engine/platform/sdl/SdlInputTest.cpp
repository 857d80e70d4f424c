#include <SDL2/SDL_events.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlInput.h"

namespace {

using engine::InputEvent;
using engine::SdlInput;
using engine::WindowMetrics;
using Kind = InputEvent::Kind;

constexpr WindowMetrics PORTRAIT{{540, 960}, {540, 960}};
// A high-DPI screen: two drawable pixels a window point.
constexpr WindowMetrics HIGH_DPI{{270, 480}, {540, 960}};

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event MouseDown(int x, int y) { return MouseButton(SDL_MOUSEBUTTONDOWN, x, y); }
SDL_Event MouseUp(int x, int y) { return MouseButton(SDL_MOUSEBUTTONUP, x, y); }
SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// "down 100,760", "move 5,6", "up", "back": what the world's input is handed.
std::vector<std::string> Drain(SdlInput& input) {
    std::vector<InputEvent> events;
    input.Poll(0, events);
    std::vector<std::string> out;
    for (const InputEvent& e : events) {
        const std::string at =
            std::to_string(static_cast<int>(e.position.x)) + "," + std::to_string(static_cast<int>(e.position.y));
        switch (e.kind) {
            case Kind::PointerDown: out.push_back("down " + at); break;
            case Kind::PointerMove: out.push_back("move " + at); break;
            case Kind::PointerUp: out.push_back("up"); break;
            case Kind::Back: out.push_back("back"); break;
            case Kind::Pause: out.push_back("pause"); break;
            case Kind::Resume: out.push_back("resume"); break;
        }
    }
    return out;
}

struct Case {
    const char* name;
    WindowMetrics metrics;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
};

class SdlInputCases : public ::testing::TestWithParam<Case> {};

TEST_P(SdlInputCases, BecomeThePrimaryPointerAndBackKey) {
    const Case& c = GetParam();
    SdlInput input;
    for (const SDL_Event& e : c.events) input.Handle(e, c.metrics);
    EXPECT_EQ(Drain(input), c.expected);
    EXPECT_FALSE(input.IsHeld());
}

INSTANTIATE_TEST_SUITE_P(
    SdlInput, SdlInputCases,
    ::testing::Values(
        // Window y runs down, screen y up from the bottom-left.
        Case{"MouseClickFlipsY",
             PORTRAIT,
             {MouseDown(100, 200), MouseMove(110, 900), MouseUp(110, 900)},
             {"down 100,760", "move 110,60", "up"}},
        Case{"HighDpiScalesToPixels", HIGH_DPI, {MouseDown(100, 200), MouseUp(100, 200)}, {"down 200,560", "up"}},
        Case{"FingerIsNormalised",
             PORTRAIT,
             {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERMOTION, 7, 0.25f, 1.0f),
              Finger(SDL_FINGERUP, 7, 0.25f, 1.0f)},
             {"down 270,720", "move 135,0", "up"}},
        // Only the first finger is the pointer; a second one neither presses nor lifts it.
        Case{"SecondFingerIgnored",
             PORTRAIT,
             {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),
              Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), Finger(SDL_FINGERUP, 2, 0.2f, 0.2f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
             {"down 270,480", "up"}},
        // The mouse can't press while a finger holds the pointer, and the other way round.
        Case{"MouseAndFingerDoNotOverlap",
             PORTRAIT,
             {MouseDown(10, 10), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), MouseUp(10, 10)},
             {"down 10,950", "up"}},
        // Synthetic events, should a platform make them despite the hints: one tap stays one press.
        Case{
            "SyntheticEventsIgnored",
            PORTRAIT,
            {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
             MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
             MouseMove(300, 300, SDL_TOUCH_MOUSEID), MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
             Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)},
            {"down 270,480", "up"}},
        Case{"OtherButtonsIgnored",
             PORTRAIT,
             {MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), MouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT),
              MouseUp(5, 5)},
             {}},
        Case{"EscapeAndAndroidBackAreTheBackKey",
             PORTRAIT,
             {Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, 1), Key(SDLK_AC_BACK), Key(SDLK_SPACE)},
             {"back", "back"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SdlInput, ReleaseHeldEndsAPressOnce) {
    SdlInput input;
    input.Handle(MouseDown(1, 1), PORTRAIT);
    input.ReleaseHeld();
    input.ReleaseHeld();
    // The real release arriving later is not a second one.
    input.Handle(MouseUp(1, 1), PORTRAIT);
    EXPECT_EQ(Drain(input), (std::vector<std::string>{"down 1,959", "up"}));
    input.Handle(Finger(SDL_FINGERDOWN, 3, 0, 0), PORTRAIT);
    input.ReleaseHeld();
    input.Handle(Finger(SDL_FINGERUP, 3, 0, 0), PORTRAIT);
    EXPECT_EQ(Drain(input), (std::vector<std::string>{"down 0,960", "up"}));
    EXPECT_TRUE(Drain(input).empty());
}

}  // namespace
