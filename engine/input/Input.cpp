#include "engine/input/Input.h"

#include "engine/core/World.h"

namespace engine {

Input& Input::Of(const World& world) { return world.GetService<Input>(); }

void Input::BeginFrame(std::int64_t frame) {
    m_down = m_up = m_back = false;
    m_releasedByCapture = std::exchange(m_pendingCaptureRelease, false);
    if (!m_source) return;
    m_events.clear();
    m_source->Poll(frame, m_events);
    for (const InputEvent& e : m_events) Apply(e);
}

void Input::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::PointerDown: {
            glm::vec2 position = event.position;
            if (!event.target.empty()) {
                const auto found = m_resolver ? m_resolver(event.target) : std::nullopt;
                if (!found)
                    throw InputTargetError((event.origin.empty() ? "" : event.origin + ": ") + "no active UI element named '" +
                                           event.target + "' to tap");
                position = *found;
            }
            // A second down without an up is one continued press, not a new one.
            if (!m_held) {
                m_down = true;
                if (m_captures == 0) m_awaitingFreshPress = false;
            }
            m_held = true;
            m_position = position;
            break;
        }
        case InputEvent::Kind::PointerMove: m_position = event.position; break;
        case InputEvent::Kind::PointerUp: Release(); break;
        case InputEvent::Kind::Back: m_back = true; break;
        case InputEvent::Kind::Pause:
            // In the background no press stays down.
            Release();
            m_pauseRequest = true;
            break;
        case InputEvent::Kind::Resume: m_pauseRequest = false; break;
    }
}

void Input::Release() {
    if (m_held) m_up = true;
    m_held = false;
}

void Input::BeginCapture() {
    if (m_captures++ == 0 && m_held && !m_awaitingFreshPress) m_pendingCaptureRelease = true;
}

void Input::EndCapture() {
    if (m_captures == 0) return;
    if (--m_captures == 0) m_awaitingFreshPress = true;
}

}  // namespace engine
