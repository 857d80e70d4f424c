#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/Bitmap.h"

namespace engine {

/// Writes bitmaps as PNG. Bitmap rows run bottom-up and PNG rows top-down, so rows are
/// flipped on the way out: the picture looks as it did on screen.
class PngEncoder {
public:
    /// The PNG file's bytes; empty for an empty bitmap or when encoding fails.
    static std::vector<std::uint8_t> Encode(const Bitmap& image);
    /// Fails when the bitmap is empty or the file cannot be written.
    static Result<void> WriteFile(const Bitmap& image, const std::filesystem::path& file);
};

}  // namespace engine
