#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

/// A glyph's pen advance and its ink box, in the units the text is laid out in
/// (x right, y up from the baseline).
struct GlyphMetrics {
    float advance = 0.0f;
    glm::vec4 box{0.0f};  // x0, y0, x1, y1; empty for blanks
};

/// Vertical extent of a face at one size: ascent above, descent below the baseline (negative).
struct LineMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    float Height() const { return ascent - descent + lineGap; }
};

/// What text layout needs to know of a font; the real one reads TrueType faces, tests use
/// fixed widths.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual LineMetrics GetLineMetrics(float size, bool bold) = 0;
    virtual GlyphMetrics GetGlyph(char32_t codepoint, float size, bool bold) = 0;
    /// How much closer (negative) or further the pen moves between a pair of glyphs.
    virtual float GetKerning(char32_t /*left*/, char32_t /*right*/, float /*size*/, bool /*bold*/) { return 0.0f; }
};

}  // namespace engine
