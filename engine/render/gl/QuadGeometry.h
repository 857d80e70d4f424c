#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/SpriteFrame.h"

namespace engine {

struct TextureCoverage;

/// A quad in a drawable's local space with its texture coordinates; corners run
/// bottom-left, bottom-right, top-right, top-left. A triangle repeats its last corner.
struct LocalQuad {
    glm::vec2 position[4];
    glm::vec2 uv[4];
};

/// A piece of a quad, and whether every texel it shows is opaque.
struct CoveredQuad {
    LocalQuad quad;
    bool opaque = false;
};

/// The quads of the ways sprites fill a rectangle (x, y, width, height in local units).
/// Plain geometry, so it can be checked without a GPU.
class QuadGeometry {
public:
    static void Simple(const glm::vec4& rect, const glm::vec4& uv, std::vector<LocalQuad>& out);
    /// Nine slices: the borders keep their size (shrunk evenly when the rectangle is smaller
    /// than both together), the middle stretches.
    static void Sliced(const glm::vec4& rect, const SpriteFrame& frame, std::vector<LocalQuad>& out);
    /// Borders as in Sliced; the middle and the edges repeat at the sprite's size, the last
    /// tile of a row or column cut off.
    static void Tiled(const glm::vec4& rect, const SpriteFrame& frame, std::vector<LocalQuad>& out);
    /// The first `amount` (0..1) of the rectangle from the left or bottom (the right or top when reversed).
    static void FillHorizontal(const glm::vec4& rect, const glm::vec4& uv, float amount, bool reversed,
                               std::vector<LocalQuad>& out);
    static void FillVertical(const glm::vec4& rect, const glm::vec4& uv, float amount, bool reversed,
                             std::vector<LocalQuad>& out);
    /// A pie from the bottom centre, clockwise (anticlockwise when reversed), as triangles
    /// fanned around the centre; angles are taken in the rectangle's normalised space so the
    /// corners sit at 45°, 135°, 225° and 315°.
    static void FillRadial360(const glm::vec4& rect, const glm::vec4& uv, float amount, bool reversed,
                              std::vector<LocalQuad>& out);
    /// Mirrors the quads inside `rect` (the picture flips, the rectangle stays).
    static void Flip(const glm::vec4& rect, bool flip_x, bool flip_y, std::vector<LocalQuad>& quads, std::size_t first);

    /// The pieces of `quad` worth drawing: cut down to the texture's visible texels, and, when
    /// `opaque_allowed`, split so its opaque rows form a piece of their own. A quad whose
    /// texture coordinates are not an axis-aligned rectangle across its corners (a fill
    /// triangle) comes back whole.
    static void Cover(const LocalQuad& quad, const TextureCoverage& coverage, bool opaque_allowed, std::vector<CoveredQuad>& out);

    /// Tiles along one axis are capped so a tiny sprite over a huge area stays drawable.
    static constexpr int MAX_TILES_PER_AXIS = 256;
};

}  // namespace engine
