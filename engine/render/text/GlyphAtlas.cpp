#include "engine/render/text/GlyphAtlas.h"

#include <algorithm>

#include "engine/render/text/Font.h"

namespace engine {

namespace {
constexpr int PADDING = 1;  // keeps filtering from bleeding neighbours in
}

GlyphAtlas::GlyphAtlas(int size, int max_size) : m_size(size), m_maxSize(std::max(size, max_size)), m_pixels(size, size) {
    Reset();
    m_texture = Texture::FromBitmap(m_pixels, "glyph atlas");
}

void GlyphAtlas::Reset() {
    for (std::size_t i = 0; i < m_pixels.rgba.size(); i += 4) {
        m_pixels.rgba[i] = m_pixels.rgba[i + 1] = m_pixels.rgba[i + 2] = 255;
        m_pixels.rgba[i + 3] = 0;
    }
    m_entries.clear();
    m_cursor = {PADDING, PADDING};
    m_shelfHeight = 0;
    m_full = false;
    m_dirty = true;
}

bool GlyphAtlas::Place(int width, int height, glm::ivec2& at) {
    if (width + 2 * PADDING > m_size || height + 2 * PADDING > m_size) return false;
    if (m_cursor.x + width + PADDING > m_size) {
        m_cursor = {PADDING, m_cursor.y + m_shelfHeight + PADDING};
        m_shelfHeight = 0;
    }
    if (m_cursor.y + height + PADDING > m_size) return false;
    at = m_cursor;
    m_cursor.x += width + PADDING;
    m_shelfHeight = std::max(m_shelfHeight, height);
    return true;
}

const GlyphAtlas::Entry& GlyphAtlas::Get(const Font& font, int glyph, int pixels) {
    const Key key{&font, glyph, pixels};
    if (auto it = m_entries.find(key); it != m_entries.end()) return it->second;
    Entry& entry = m_entries[key];
    const GlyphRaster raster = font.Rasterize(glyph, static_cast<float>(pixels));
    if (raster.width <= 0 || raster.height <= 0) return entry;
    glm::ivec2 at;
    if (!Place(raster.width, raster.height, at)) {
        m_full = true;
        m_entries.erase(key);  // asked again once the atlas has room
        return m_missing;
    }
    // The raster is top-down; the atlas rows run bottom-up like every bitmap.
    for (int row = 0; row < raster.height; ++row) {
        const std::uint8_t* src = raster.coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(raster.width);
        const int y = at.y + raster.height - 1 - row;
        for (int x = 0; x < raster.width; ++x) m_pixels.Pixel(at.x + x, y)[3] = src[x];
    }
    const float s = static_cast<float>(m_size);
    entry.uv = {static_cast<float>(at.x) / s, static_cast<float>(at.y) / s, static_cast<float>(at.x + raster.width) / s,
                static_cast<float>(at.y + raster.height) / s};
    entry.box = {static_cast<float>(raster.left), static_cast<float>(-(raster.top + raster.height)),
                 static_cast<float>(raster.left + raster.width), static_cast<float>(-raster.top)};
    m_dirty = true;
    return entry;
}

const std::shared_ptr<Texture>& GlyphAtlas::GetTexture() {
    if (m_dirty) {
        m_texture->SetPixels(m_pixels);
        m_dirty = false;
    }
    return m_texture;
}

void GlyphAtlas::Grow() {
    const int size = std::min(m_size * 2, m_maxSize);
    Bitmap pixels(size, size);
    for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = pixels.rgba[i + 1] = pixels.rgba[i + 2] = 255;
    for (int y = 0; y < m_size; ++y)
        std::copy(m_pixels.Pixel(0, y), m_pixels.Pixel(0, y) + static_cast<std::size_t>(m_size) * 4, pixels.Pixel(0, y));
    // Glyphs keep their pixels; their share of the texture shrinks.
    const float scale = static_cast<float>(m_size) / static_cast<float>(size);
    for (auto& [key, entry] : m_entries) entry.uv *= scale;
    m_pixels = std::move(pixels);
    m_size = size;
    m_full = false;
    m_dirty = true;
}

void GlyphAtlas::EndFrame() {
    if (!m_full) return;
    if (m_size < m_maxSize) Grow();
    else Reset();
}

}  // namespace engine
