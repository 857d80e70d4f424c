#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

/// One thing the player did, in screen pixels with the origin at the bottom-left.
struct InputEvent {
    /// Pause and Resume: the application goes to the background and comes back (a focus loss in
    /// a window); a press still down counts as released.
    enum class Kind { PointerDown, PointerMove, PointerUp, Back, Pause, Resume };
    Kind kind = Kind::PointerDown;
    glm::vec2 position{0.0f};
    /// For a press: the name of a UI element to press at the centre of, instead of `position`.
    std::string target;
    /// Where the event came from ("taps.txt:12"), for messages.
    std::string origin;

    static InputEvent Down(glm::vec2 at) { return {Kind::PointerDown, at, {}, {}}; }
    static InputEvent Move(glm::vec2 to) { return {Kind::PointerMove, to, {}, {}}; }
    static InputEvent Up() { return {Kind::PointerUp, {}, {}, {}}; }
    static InputEvent BackKey() { return {Kind::Back, {}, {}, {}}; }
    static InputEvent Pause() { return {Kind::Pause, {}, {}, {}}; }
    static InputEvent Resume() { return {Kind::Resume, {}, {}, {}}; }
    /// A press at the centre of the UI element named `name`.
    static InputEvent Tap(std::string name, std::string origin) {
        return {Kind::PointerDown, {}, std::move(name), std::move(origin)};
    }
};

/// Where input comes from: a window, a script, a test. Polled once per frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends the events of `frame` (counted from 0) to `out`.
    virtual void Poll(std::int64_t frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
