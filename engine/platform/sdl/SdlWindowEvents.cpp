#include "engine/platform/sdl/SdlWindowEvents.h"

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/platform/sdl/SdlInput.h"

namespace engine {

void SdlWindowEvents::Handle(const SDL_Event& event, World& world, SdlInput* pointer, const WindowMetrics& metrics) {
    switch (event.type) {
        case SDL_QUIT: world.Quit(); return;
        case SDL_APP_WILLENTERBACKGROUND: m_background = true; break;
        case SDL_APP_DIDENTERFOREGROUND: m_background = false; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: world.Quit(); return;
                case SDL_WINDOWEVENT_FOCUS_LOST: m_focused = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: m_focused = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: m_minimised = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: m_minimised = false; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: world.GetScreen().SetSize(metrics.drawable.x, metrics.drawable.y); return;
                default: return;
            }
            break;
        default:
            if (pointer) pointer->Handle(event, metrics);
            return;
    }
    UpdatePause(world, pointer);
}

void SdlWindowEvents::UpdatePause(World& world, SdlInput* pointer) {
    const bool paused = !m_focused || m_minimised || m_background;
    if (paused == m_paused) return;
    m_paused = paused;
    if (paused && pointer) pointer->ReleaseHeld();
    world.SetApplicationPaused(paused);
}

}  // namespace engine
