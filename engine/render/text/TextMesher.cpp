#include "engine/render/text/TextMesher.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/GlyphAtlas.h"

namespace engine {

namespace {

/// Metrics of real faces at their rasterised size, given back in local units.
class FaceGlyphs : public GlyphSource {
public:
    FaceGlyphs(FontLibrary& fonts, const std::string& name, float pixels_per_unit)
        : m_fonts(fonts), m_name(name), m_ppu(pixels_per_unit) {}

    LineMetrics GetLineMetrics(float size, bool bold) override {
        const Font* font = m_fonts.Get(m_name, bold);
        if (!font) return {size * 0.8f, -size * 0.2f, 0.0f};
        const LineMetrics m = font->GetLineMetrics(static_cast<float>(TextMesher::PixelSize(size, m_ppu)));
        return {m.ascent / m_ppu, m.descent / m_ppu, m.lineGap / m_ppu};
    }

    GlyphMetrics GetGlyph(char32_t codepoint, float size, bool bold) override {
        const Font* font = m_fonts.GetForGlyph(m_name, bold, codepoint);
        if (!font) return {};
        GlyphMetrics m =
            font->GetGlyphMetrics(font->FindGlyph(codepoint), static_cast<float>(TextMesher::PixelSize(size, m_ppu)));
        m.advance /= m_ppu;
        m.box /= m_ppu;
        return m;
    }

    float GetKerning(char32_t left, char32_t right, float size, bool bold) override {
        const Font* font = m_fonts.GetForGlyph(m_name, bold, left);
        // Only a face's own pairs: glyphs from two faces are not kerned.
        if (!font || font != m_fonts.GetForGlyph(m_name, bold, right)) return 0.0f;
        const float pixels = static_cast<float>(TextMesher::PixelSize(size, m_ppu));
        return font->GetKerning(font->FindGlyph(left), font->FindGlyph(right), pixels) / m_ppu;
    }

private:
    FontLibrary& m_fonts;
    const std::string& m_name;
    float m_ppu;
};

}  // namespace

int TextMesher::PixelSize(float size, float pixels_per_unit) {
    const float pixels = std::round(size * pixels_per_unit);
    return static_cast<int>(std::clamp(pixels, 4.0f, 256.0f));
}

void TextMesher::Build(std::span<const TextRun> runs, const std::string& font, const TextLayoutOptions& options,
                       float pixels_per_unit, std::vector<GlyphQuad>& out) {
    if (pixels_per_unit <= 0.0f || !std::isfinite(pixels_per_unit)) return;
    FaceGlyphs glyphs(m_fonts, font, pixels_per_unit);
    for (const PlacedGlyph& g : TextLayout::Layout(runs, options, glyphs)) {
        const Font* face = m_fonts.GetForGlyph(font, g.bold, g.codepoint);
        if (!face) continue;
        const GlyphAtlas::Entry& entry = m_atlas.Get(*face, face->FindGlyph(g.codepoint), PixelSize(g.size, pixels_per_unit));
        if (entry.box.z <= entry.box.x) continue;
        const glm::vec4 box = entry.box / pixels_per_unit;
        out.push_back({{g.pen.x + box.x, g.pen.y + box.y, g.pen.x + box.z, g.pen.y + box.w}, entry.uv, g.color});
    }
}

}  // namespace engine
