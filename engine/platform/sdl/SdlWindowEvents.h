#pragma once

#include "engine/input/WindowMetrics.h"

union SDL_Event;

namespace engine {

class World;
class SdlInput;

/// What the window's own events mean for the world: closing quits, losing focus or being
/// minimised pauses the application (and ends a press still down), coming back resumes it,
/// a new size becomes the screen's. Everything else goes to the pointer, when the window is
/// the input (a script or a bot may stand in for it).
class SdlWindowEvents {
public:
    void Handle(const SDL_Event& event, World& world, SdlInput* pointer, const WindowMetrics& metrics);

private:
    void UpdatePause(World& world, SdlInput* pointer);

    bool m_focused = true;
    bool m_minimised = false;
    bool m_background = false;
    bool m_paused = false;
};

}  // namespace engine
