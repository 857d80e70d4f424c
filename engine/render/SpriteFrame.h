#pragma once

#include <glm/glm.hpp>

namespace engine {

class Sprite;

/// Where a sprite lies in its texture, and how big its parts are in a drawable's units.
struct SpriteFrame {
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
    glm::vec4 uvBorder{0.0f};              // left, bottom, right, top in uv units
    glm::vec4 border{0.0f};                // the same in local units
    glm::vec2 size{0.0f};                  // the whole sprite in local units

    /// `units_per_pixel`: 1 / pixels-per-unit for a sprite renderer; 100 / pixels-per-unit in a canvas.
    static SpriteFrame Of(const Sprite& sprite, float units_per_pixel);
    /// Only where it lies, the rest left zero: all a stretched picture needs.
    static SpriteFrame UvOf(const Sprite& sprite);
};

}  // namespace engine
