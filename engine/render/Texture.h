#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

/// A picture the renderer can draw: loaded from a PNG file, or made from pixels at run time
/// (a video frame, a screenshot). A file texture knows its size at once and decodes its
/// pixels only when first asked, so headless runs never pay for decoding.
class Texture {
public:
    /// Reads the PNG header of `file`; nullptr with `error` set when it isn't a readable image.
    static std::shared_ptr<Texture> FromFile(const std::filesystem::path& file, std::string name, std::string& error);
    static std::shared_ptr<Texture> FromBitmap(Bitmap image, std::string name);

    const std::string& GetName() const { return m_name; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    /// The pixels (decoded on first use for a file texture); nullptr if decoding failed.
    const Bitmap* GetPixels() const;
    /// Replaces the pixels (and the size); the version tells a backend to upload again.
    void SetPixels(Bitmap image);
    std::uint64_t GetVersion() const { return m_version; }

private:
    Texture() = default;

    std::string m_name;
    std::filesystem::path m_file;
    int m_width = 0;
    int m_height = 0;
    std::uint64_t m_version = 1;
    mutable std::optional<Bitmap> m_pixels;
    mutable bool m_decodeFailed = false;
};

}  // namespace engine
