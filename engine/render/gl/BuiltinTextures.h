#pragma once

#include <memory>

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace engine {

/// Pictures the renderer makes itself.
class BuiltinTextures {
public:
    /// Plain white, for UI graphics without a sprite or texture.
    static std::shared_ptr<Texture> White();
    /// A soft round dot, for particle systems without a sprite.
    static std::shared_ptr<Texture> SoftDot(int size = 64);
    /// Magenta and black squares, drawn where a texture is missing or broken.
    static Bitmap Checker(int size = 64, int cell = 8);
};

}  // namespace engine
