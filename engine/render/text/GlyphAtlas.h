#pragma once

#include <map>
#include <memory>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace engine {

class Font;

/// Glyphs rasterised on demand into one texture (white, coverage in alpha), packed in
/// shelves. The texture starts small; when it runs full it doubles at the next frame
/// (keeping its glyphs) up to `max_size`, and past that starts over empty, so glyphs handed
/// out during a frame stay valid until it ends.
class GlyphAtlas {
public:
    struct Entry {
        glm::vec4 uv{0.0f};   // u0, v0, u1, v1
        glm::vec4 box{0.0f};  // x0, y0, x1, y1 in pixels around the pen, y up
    };

    explicit GlyphAtlas(int size = 256, int max_size = 1024);

    /// The glyph at a whole pixel size; an empty box for blanks (and when the atlas is full).
    const Entry& Get(const Font& font, int glyph, int pixels);
    /// The atlas texture with every glyph handed out so far.
    const std::shared_ptr<Texture>& GetTexture();
    /// Call between frames: grows or empties the atlas if it ran full.
    void EndFrame();
    int GetGlyphCount() const { return static_cast<int>(m_entries.size()); }
    int GetSize() const { return m_size; }

private:
    using Key = std::tuple<const Font*, int, int>;
    bool Place(int width, int height, glm::ivec2& at);
    void Reset();
    void Grow();

    int m_size;
    int m_maxSize;
    Bitmap m_pixels;
    std::shared_ptr<Texture> m_texture;
    std::map<Key, Entry> m_entries;
    Entry m_missing;  // handed out while the atlas is full
    glm::ivec2 m_cursor{1, 1};
    int m_shelfHeight = 0;
    bool m_dirty = false;
    bool m_full = false;
};

}  // namespace engine
