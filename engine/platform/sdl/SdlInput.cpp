#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

namespace engine {

namespace {

// Synthetic events are switched off by hint; these checks keep one tap one press even
// where a platform ignores the hint.
bool IsFromTouch(std::uint32_t mouse_id) { return mouse_id == SDL_TOUCH_MOUSEID; }
bool IsFromMouse(SDL_TouchID touch_id) { return touch_id == SDL_MOUSE_TOUCHID; }

}  // namespace

void SdlInput::Handle(const SDL_Event& event, const WindowMetrics& metrics) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || IsFromTouch(event.button.which) || IsHeld()) return;
            m_mouseHeld = true;
            m_pending.push_back(
                InputEvent::Down(metrics.ToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)})));
            break;
        case SDL_MOUSEMOTION:
            if (IsFromTouch(event.motion.which) || m_finger) return;
            m_pending.push_back(
                InputEvent::Move(metrics.ToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)})));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !m_mouseHeld) return;
            m_mouseHeld = false;
            m_pending.push_back(InputEvent::Up());
            break;
        case SDL_FINGERDOWN:
            if (IsFromMouse(event.tfinger.touchId) || IsHeld()) return;
            m_finger = event.tfinger.fingerId;
            m_pending.push_back(InputEvent::Down(metrics.NormalizedToScreen({event.tfinger.x, event.tfinger.y})));
            break;
        case SDL_FINGERMOTION:
            if (m_finger != event.tfinger.fingerId) return;
            m_pending.push_back(InputEvent::Move(metrics.NormalizedToScreen({event.tfinger.x, event.tfinger.y})));
            break;
        case SDL_FINGERUP:
            if (m_finger != event.tfinger.fingerId) return;
            m_finger.reset();
            m_pending.push_back(InputEvent::Up());
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                m_pending.push_back(InputEvent::BackKey());
            break;
        default: break;
    }
}

void SdlInput::ReleaseHeld() {
    if (!IsHeld()) return;
    m_mouseHeld = false;
    m_finger.reset();
    m_pending.push_back(InputEvent::Up());
}

void SdlInput::Poll(std::int64_t, std::vector<InputEvent>& out) {
    out.insert(out.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
}

}  // namespace engine
