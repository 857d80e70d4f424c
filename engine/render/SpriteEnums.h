#pragma once

namespace engine {

/// How a sprite renderer fills its quad.
enum class SpriteDrawMode {
    Simple,  // the sprite at its own size
    Sliced,  // nine-slice: the borders keep their size, the middle stretches to the draw size
    Tiled,   // the middle repeats across the draw size
};

/// How sprite masks act on a renderer.
enum class SpriteMaskInteraction {
    None,
    VisibleInsideMask,
    VisibleOutsideMask,
};

}  // namespace engine
