#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/DrawList.h"

namespace engine {

/// Cuts a flat convex polygon of vertices to a convex window in the xy plane, carrying the
/// texture coordinates along (they are affine across a flat sprite quad, so the cut edges
/// sample exactly what the stencil would have let through).
class ConvexClip {
public:
    /// The part of `polygon` inside `window` (corners in order, either winding) into `out`;
    /// fewer than 3 vertices when nothing is inside.
    static void Clip(std::span<const DrawVertex> polygon, std::span<const glm::vec2> window, std::vector<DrawVertex>& out);

    /// A convex polygon as the quads DrawList takes, fanned from its first corner (a
    /// triangle repeats its last corner).
    template <class AddQuad>
    static void ForEachQuad(const std::vector<DrawVertex>& polygon, AddQuad&& add) {
        const std::size_t n = polygon.size();
        for (std::size_t i = 1; i + 1 < n; i += 2) {
            const DrawVertex quad[4] = {polygon[0], polygon[i], polygon[i + 1], polygon[std::min(i + 2, n - 1)]};
            add(quad);
        }
    }
};

}  // namespace engine
