#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

/// Writes bitmaps as PNG. Bitmap rows run bottom-up and PNG rows top-down, so rows are
/// flipped on the way out: the picture looks as it did on screen.
class PngEncoder {
public:
    /// The PNG file's bytes; empty for an empty bitmap or when encoding fails.
    static std::vector<std::uint8_t> Encode(const Bitmap& image);
    /// False with `error` set when the bitmap is empty or the file cannot be written.
    static bool WriteFile(const Bitmap& image, const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
