#include "engine/render/PngEncoder.h"

#include <cstring>
#include <fstream>

#include <stb_image_write.h>

namespace engine {

namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> PngEncoder::Encode(const Bitmap& image) {
    std::vector<std::uint8_t> out;
    if (image.Empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return out;
    const int stride = image.width * 4;
    // Start at the top row and step downwards through the bottom-up rows.
    const std::uint8_t* top = image.rgba.data() + static_cast<std::size_t>(image.height - 1) * static_cast<std::size_t>(stride);
    if (!stbi_write_png_to_func(Append, &out, image.width, image.height, 4, top, -stride)) out.clear();
    return out;
}

Result<void> PngEncoder::WriteFile(const Bitmap& image, const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = Encode(image);
    if (bytes.empty()) return Fail(file.string() + ": nothing to write (empty image)");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return Fail(file.string() + ": cannot be written");
    return {};
}

}  // namespace engine
