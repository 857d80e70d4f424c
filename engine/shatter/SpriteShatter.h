#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {

/// Splits the sprite of its object's SpriteRenderer into fragments: each a child object
/// with the matching piece of the sprite (drawn as its polygon), a polygon collider of the
/// piece's outline and a dynamic rigid body; the original renderer is switched off.
///
/// Pieces are the cells of a seeded Voronoi diagram: m_fragmentCount sites spread over the
/// sprite (fewer when it is too small to hold them), each cell the part of the sprite nearer
/// to its site than to any other, so the pieces are convex and tile the sprite. A cell with
/// more corners than a physics polygon holds gets a collider with its smallest corners cut.
/// Flipped sprites are cut unflipped.
class SpriteShatter : public Component {
public:
    /// Pieces to cut, at least 1.
    int m_fragmentCount = 12;
    /// The cuts' seed; the same seed gives the same pieces.
    std::uint32_t m_seed = 1;
    /// Gravity on the fragments.
    float m_gravityScale = 1.0f;
    VINTREL_FIELDS(SpriteShatter, m_fragmentCount, m_seed, m_gravityScale)

    /// The number of fragments made; 0 when there is nothing to cut (no renderer or sprite)
    /// or the sprite was shattered already.
    int Shatter();
    bool IsShattered() const { return m_shattered; }

    /// The pieces of `rect` (x, y, width, height), each a convex polygon with its corners
    /// anticlockwise; the same seed gives the same pieces.
    static std::vector<std::vector<glm::vec2>> Cut(const glm::vec4& rect, int count, std::uint32_t seed);

private:
    bool m_shattered = false;
};

}  // namespace engine
