#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/text/GlyphSource.h"

struct stbtt_fontinfo;

namespace engine {

/// A glyph's coverage, rows top-down, one byte a pixel, placed by its top-left corner
/// relative to the pen (x right, y down, as TrueType rasterisers give it).
struct GlyphRaster {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

/// A TrueType face, its file mapped into memory read-only: only the tables and glyphs used are
/// ever read from disk, and the face costs no copy. Sizes are pixels per em.
class Font {
public:
    /// The face (never null); fails when the file is unreadable, not a TrueType/OpenType face or
    /// cut short (a table lying past its end).
    static Result<std::unique_ptr<Font>> Load(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& GetFile() const { return m_file; }
    LineMetrics GetLineMetrics(float pixels) const;
    /// 0 when the face has no glyph for the code point (the face's "missing" glyph).
    int FindGlyph(char32_t codepoint) const;
    /// Advance and ink box in pixels, y up from the baseline.
    GlyphMetrics GetGlyphMetrics(int glyph, float pixels) const;
    /// The pen's adjustment between two glyphs in pixels (the face's kerning pairs).
    float GetKerning(int left, int right, float pixels) const;
    GlyphRaster Rasterize(int glyph, float pixels) const;

private:
    Font() = default;

    std::filesystem::path m_file;
    const unsigned char* m_data = nullptr;  // mapped, m_size bytes
    std::size_t m_size = 0;
    std::unique_ptr<stbtt_fontinfo> m_info;
};

}  // namespace engine
