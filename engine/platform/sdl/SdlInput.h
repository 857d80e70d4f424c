#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/WindowMetrics.h"

union SDL_Event;

namespace engine {

/// The window's pointer and back key: mouse and touch feed the one primary pointer (the
/// first finger down owns it until it lifts), Escape and the Android back key feed the back
/// key. Events are queued as they are pumped and handed to the world's input at the next frame.
class SdlInput : public InputSource {
public:
    /// Takes what the event means for the pointer or the back key; ignores the rest.
    void Handle(const SDL_Event& event, const WindowMetrics& metrics);
    /// The window lost focus: a press still down ends here, since its release may never come.
    void ReleaseHeld();
    bool IsHeld() const { return m_mouseHeld || m_finger.has_value(); }

    void Poll(std::int64_t frame, std::vector<InputEvent>& out) override;

private:
    std::vector<InputEvent> m_pending;
    bool m_mouseHeld = false;
    std::optional<std::int64_t> m_finger;
};

}  // namespace engine
