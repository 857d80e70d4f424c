#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

/// One thing the player did, in screen pixels with the origin at the bottom-left.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Back };
    Kind kind = Kind::PointerDown;
    glm::vec2 position{0.0f};
};

/// Where input comes from: a window, a script, a test. Polled once per frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends the events of `frame` (counted from 0) to `out`.
    virtual void Poll(std::int64_t frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
