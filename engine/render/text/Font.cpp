#include "engine/render/text/Font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stb_truetype.h>

namespace engine {

namespace {

constexpr std::size_t TABLE_DIRECTORY = 12;
constexpr std::size_t TABLE_RECORD = 16;

std::uint32_t BigEndian(const unsigned char* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

// The rasteriser trusts the table directory: every table it names must lie inside the file.
bool TablesInside(const unsigned char* data, std::size_t size, std::size_t offset) {
    if (offset + TABLE_DIRECTORY > size) return false;
    const std::size_t tables = BigEndian(data + offset + 4, 2);
    if (offset + TABLE_DIRECTORY + tables * TABLE_RECORD > size) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const unsigned char* record = data + offset + TABLE_DIRECTORY + i * TABLE_RECORD;
        const std::uint64_t start = BigEndian(record + 8, 4);
        const std::uint64_t length = BigEndian(record + 12, 4);
        if (start + length > size) return false;
    }
    return true;
}

}  // namespace

Result<std::unique_ptr<Font>> Font::Load(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(file.string() + ": cannot be read");
    struct stat info {};
    const bool sized = fstat(fd, &info) == 0 && info.st_size > 0;
    void* mapped = sized ? mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    close(fd);
    if (!sized) return Fail(file.string() + ": not a TrueType font");
    if (mapped == MAP_FAILED) return Fail(file.string() + ": cannot be read");
    std::unique_ptr<Font> font(new Font());
    font->m_file = file;
    font->m_data = static_cast<const unsigned char*>(mapped);
    font->m_size = static_cast<std::size_t>(info.st_size);
    font->m_info = std::make_unique<stbtt_fontinfo>();
    const int offset = font->m_size < 4 ? -1 : stbtt_GetFontOffsetForIndex(font->m_data, 0);
    if (offset < 0) return Fail(file.string() + ": not a TrueType font");
    if (!TablesInside(font->m_data, font->m_size, static_cast<std::size_t>(offset)))
        return Fail(file.string() + ": cut short (a table lies past the end of the file)");
    if (!stbtt_InitFont(font->m_info.get(), font->m_data, offset)) return Fail(file.string() + ": not a TrueType font");
    return font;
}

Font::~Font() {
    if (m_data) munmap(const_cast<unsigned char*>(m_data), m_size);
}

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
