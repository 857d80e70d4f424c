#include "engine/render/Texture.h"

#include <cstring>

#include <stb_image.h>

namespace engine {

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& file, std::string name, std::string& error) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.c_str(), &w, &h, &channels)) {
        const char* reason = stbi_failure_reason();
        error = file.string() + ": not a readable image (" + (reason ? reason : "unknown reason") + ")";
        return nullptr;
    }
    auto texture = std::shared_ptr<Texture>(new Texture());
    texture->m_name = std::move(name);
    texture->m_file = file;
    texture->m_width = w;
    texture->m_height = h;
    return texture;
}

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap image, std::string name) {
    auto texture = std::shared_ptr<Texture>(new Texture());
    texture->m_name = std::move(name);
    texture->SetPixels(std::move(image));
    return texture;
}

const Bitmap* Texture::GetPixels() const {
    if (m_pixels) return &*m_pixels;
    if (m_decodeFailed || m_file.empty()) return nullptr;
    int w = 0, h = 0, channels = 0;
    // Files store rows top-down; images are bottom-up like the screen.
    stbi_set_flip_vertically_on_load_thread(1);
    stbi_uc* data = stbi_load(m_file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        m_decodeFailed = true;
        return nullptr;
    }
    Bitmap image(w, h);
    std::memcpy(image.rgba.data(), data, image.rgba.size());
    stbi_image_free(data);
    m_pixels = std::move(image);
    return &*m_pixels;
}

void Texture::SetPixels(Bitmap image) {
    m_width = image.width;
    m_height = image.height;
    m_pixels = std::move(image);
    m_decodeFailed = false;
    ++m_version;
}

}  // namespace engine
