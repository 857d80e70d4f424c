#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// A window's size in its own coordinates (points, y down) and its drawable's size in
/// pixels; the two differ on high-DPI screens. Converts window points to screen pixels
/// with the origin at the bottom-left.
struct WindowMetrics {
    glm::ivec2 window{540, 960};
    glm::ivec2 drawable{540, 960};

    /// A point in window coordinates (mouse events).
    glm::vec2 ToScreen(glm::vec2 point) const {
        const glm::vec2 scale = Scale();
        return {point.x * scale.x, static_cast<float>(drawable.y) - point.y * scale.y};
    }
    /// A point in 0..1 of the window, y down (finger events).
    glm::vec2 NormalizedToScreen(glm::vec2 point) const {
        return {point.x * static_cast<float>(drawable.x), (1.0f - point.y) * static_cast<float>(drawable.y)};
    }

private:
    glm::vec2 Scale() const {
        return {window.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(window.x) : 1.0f,
                window.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(window.y) : 1.0f};
    }
};

}  // namespace engine
