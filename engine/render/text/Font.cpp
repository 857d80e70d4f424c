#include "engine/render/text/Font.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace engine {

Result<std::unique_ptr<Font>> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(file.string() + ": cannot be read");
    std::unique_ptr<Font> font(new Font());
    font->m_file = file;
    font->m_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->m_info = std::make_unique<stbtt_fontinfo>();
    const int offset = font->m_data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->m_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(font->m_info.get(), font->m_data.data(), offset))
        return Fail(file.string() + ": not a TrueType font");
    return font;
}

Font::~Font() = default;

LineMetrics Font::GetLineMetrics(float pixels) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(m_info.get(), &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForMappingEmToPixels(m_info.get(), pixels);
    return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale, static_cast<float>(gap) * scale};
}

int Font::FindGlyph(char32_t codepoint) const { return stbtt_FindGlyphIndex(m_info.get(), static_cast<int>(codepoint)); }

GlyphMetrics Font::GetGlyphMetrics(int glyph, float pixels) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(m_info.get(), pixels);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(m_info.get(), glyph, &advance, &bearing);
    GlyphMetrics m;
    m.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(m_info.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    m.box = {static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(x1), static_cast<float>(-y0)};
    return m;
}

float Font::GetKerning(int left, int right, float pixels) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(m_info.get(), left, right)) *
           stbtt_ScaleForMappingEmToPixels(m_info.get(), pixels);
}

GlyphRaster Font::Rasterize(int glyph, float pixels) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(m_info.get(), pixels);
    GlyphRaster raster;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(m_info.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
    raster.width = x1 - x0;
    raster.height = y1 - y0;
    raster.left = x0;
    raster.top = y0;
    if (raster.width <= 0 || raster.height <= 0) return raster;
    raster.coverage.resize(static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height));
    stbtt_MakeGlyphBitmap(m_info.get(), raster.coverage.data(), raster.width, raster.height, raster.width, scale, scale, glyph);
    return raster;
}

}  // namespace engine
