#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputSource.h"

namespace engine {

class World;

/// A scripted press names a UI element that isn't there.
class InputTargetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The primary pointer and the back key, as of the current frame.
///
/// Two views of the pointer:
/// - The game's view (IsPointerHeld/Down/Up) is what scenes play with. While an overlay holds
///   the pointer (BeginCapture), it reports no pointer at all, as a full-screen advert on a
///   phone (another activity) leaves the game without input: a press held when the capture
///   began is reported up on the next frame, and once the last capture has ended nothing is
///   reported until a new press goes down, so neither the press that closed the overlay nor
///   its release reaches the game.
/// - The device's view (IsRawPointerHeld/Down/Up) is what the finger really does; only the UI
///   event system reads it, because the overlays' own buttons are served through it.
class Input {
public:
    /// The world's input.
    static Input& Of(const World& world);

    /// The pointer is held (it went down and has not gone up), as the game sees it.
    bool IsPointerHeld() const { return m_held && !IsGameBlocked(); }
    /// It went down this frame, as the game sees it.
    bool IsPointerDown() const { return m_down && !IsGameBlocked(); }
    /// It went up this frame, as the game sees it (or a capture took the press away).
    bool IsPointerUp() const { return (m_up && !IsGameBlocked()) || m_releasedByCapture; }

    bool IsRawPointerHeld() const { return m_held; }
    bool IsRawPointerDown() const { return m_down; }
    bool IsRawPointerUp() const { return m_up; }

    /// An overlay takes the pointer from the game until the matching EndCapture. Captures
    /// nest; an EndCapture without a BeginCapture is ignored.
    void BeginCapture();
    void EndCapture();
    bool IsCaptured() const { return m_captures > 0; }

    /// A scripted `pause` or `resume` asked for the application to go to the background or
    /// come back; taken once by the frame loop.
    std::optional<bool> TakeApplicationPause() { return std::exchange(m_pauseRequest, std::nullopt); }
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
    bool IsGameBlocked() const { return m_captures > 0 || m_awaitingFreshPress; }
    void Release();

    std::unique_ptr<InputSource> m_source;
    TargetResolver m_resolver;
    std::vector<InputEvent> m_events;
    bool m_held = false;
    bool m_down = false;
    bool m_up = false;
    bool m_back = false;
    bool m_multiTouch = true;
    glm::vec2 m_position{0.0f};
    int m_captures = 0;
    /// A capture ended: the game sees nothing until the next press goes down.
    bool m_awaitingFreshPress = false;
    /// A capture took a press the game was holding: reported up on the next frame.
    bool m_pendingCaptureRelease = false;
    bool m_releasedByCapture = false;
    std::optional<bool> m_pauseRequest;
};

}  // namespace engine
