#include "engine/render/gl/BuiltinTextures.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<Texture> BuiltinTextures::White() {
    Bitmap image(4, 4);
    std::fill(image.rgba.begin(), image.rgba.end(), std::uint8_t{255});
    return Texture::FromBitmap(std::move(image), "white");
}

std::shared_ptr<Texture> BuiltinTextures::SoftDot(int size) {
    Bitmap image(size, size);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Full in the middle, fading smoothly to nothing at the rim.
            const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
            const float a = t * t * (3.0f - 2.0f * t);
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    return Texture::FromBitmap(std::move(image), "default particle");
}

Bitmap BuiltinTextures::Checker(int size, int cell) {
    Bitmap image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    return image;
}

}  // namespace engine
