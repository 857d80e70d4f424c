#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputSource.h"

namespace engine {

/// A scripted press names a UI element that isn't there.
class InputTargetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The primary pointer and the back key, as of the current frame.
class Input {
public:
    /// The pointer is held (it went down and has not gone up).
    bool IsPointerHeld() const { return m_held; }
    /// It went down this frame.
    bool IsPointerDown() const { return m_down; }
    /// It went up this frame.
    bool IsPointerUp() const { return m_up; }
    /// Last known position in screen pixels, origin bottom-left.
    glm::vec2 GetPointerPosition() const { return m_position; }
    /// The back key (Escape on a desktop) went down this frame.
    bool IsBackDown() const { return m_back; }

    bool IsMultiTouchEnabled() const { return m_multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { m_multiTouch = enabled; }

    void SetSource(std::unique_ptr<InputSource> source) { m_source = std::move(source); }
    InputSource* GetSource() const { return m_source.get(); }

    /// Starts a frame: clears the per-frame flags and applies the source's events.
    void BeginFrame(std::int64_t frame);
    /// Applies one event now (tests and backends that push instead of being polled).
    /// A press with a target that the resolver can't place throws InputTargetError.
    void Apply(const InputEvent& event);

    /// Finds the screen point of a named UI element for presses that name one.
    using TargetResolver = std::function<std::optional<glm::vec2>(std::string_view name)>;
    void SetTargetResolver(TargetResolver resolver) { m_resolver = std::move(resolver); }

private:
    std::unique_ptr<InputSource> m_source;
    TargetResolver m_resolver;
    std::vector<InputEvent> m_events;
    bool m_held = false;
    bool m_down = false;
    bool m_up = false;
    bool m_back = false;
    bool m_multiTouch = true;
    glm::vec2 m_position{0.0f};
};

}  // namespace engine
