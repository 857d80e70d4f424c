#include <SDL2/SDL_events.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindowEvents.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SdlInput;
using engine::SdlWindowEvents;
using engine::WindowMetrics;

class PauseRecorder : public engine::Component {
public:
    std::vector<bool> pauses;

protected:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}
SDL_Event Of(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

class SdlWindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override { recorder = &world->CreateObject("R").AddComponent<PauseRecorder>(); }
    void Send(const SDL_Event& e, SdlInput* pointer) { events.Handle(e, *world, pointer, metrics); }
    void Send(const SDL_Event& e) { Send(e, &input); }
    std::vector<engine::InputEvent> Pending() {
        std::vector<engine::InputEvent> out;
        input.Poll(0, out);
        return out;
    }

    vintrel::test::TestWorld world;
    PauseRecorder* recorder = nullptr;
    SdlWindowEvents events;
    SdlInput input;
    WindowMetrics metrics;
};

TEST_F(SdlWindowEventsTest, FocusAndMinimiseReachComponentsAsOnePauseAndOneResume) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    Send(down);
    ASSERT_TRUE(input.IsHeld());

    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(input.IsHeld()) << "a press down when focus goes counts as released";
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));  // still minimised
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true}));
    EXPECT_TRUE(world->IsApplicationPaused());
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));

    // A mobile app sent to the background and back.
    Send(Of(SDL_APP_WILLENTERBACKGROUND));
    Send(Of(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(world->IsApplicationPaused());

    const auto pending = Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[1].kind, engine::InputEvent::Kind::PointerUp);
}

TEST_F(SdlWindowEventsTest, ClosingQuitsAndResizingSetsTheScreenToTheDrawable) {
    metrics = {{300, 400}, {600, 800}};
    Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(world->GetScreen().Width(), 600);
    EXPECT_EQ(world->GetScreen().Height(), 800);
    EXPECT_FALSE(world->IsQuitRequested());
    Send(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(world->IsQuitRequested());
    EXPECT_TRUE(recorder->pauses.empty());
}

TEST_F(SdlWindowEventsTest, PointerEventsGoToTheWindowInputOnlyWhenItIsTheInput) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Send(key, nullptr);
    EXPECT_TRUE(Pending().empty());
    Send(key);
    EXPECT_EQ(Pending().size(), 1u);
    Send(Of(SDL_QUIT), nullptr);
    EXPECT_TRUE(world->IsQuitRequested());
}

}  // namespace
