#pragma once

#include <cstdint>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {

/// Splits the sprite of its object's SpriteRenderer into fragments: each a child object
/// with the matching piece of the sprite, a polygon collider of the piece's outline and a
/// dynamic rigid body; the original renderer is switched off.
///
/// Pieces come from seeded straight cuts: the largest piece is cut across its longer side
/// at 30 % to 70 % of it until there are m_fragmentCount pieces, so the pieces are
/// rectangles (our renderer draws sprites as quads). Flipped sprites are cut unflipped.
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

private:
    bool m_shattered = false;
};

}  // namespace engine
