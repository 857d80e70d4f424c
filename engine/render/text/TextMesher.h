#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/text/TextLayout.h"

namespace engine {

class FontLibrary;
class GlyphAtlas;

/// One glyph's quad in the text's local space.
struct GlyphQuad {
    glm::vec4 rect{0.0f};  // x0, y0, x1, y1
    glm::vec4 uv{0.0f};    // u0, v0, u1, v1 in the atlas
    glm::vec4 color{1.0f};
};

/// Lays out a text's runs with real faces and turns the glyphs into atlas quads. Glyphs are
/// rasterised at the size they cover on screen (whole pixels), so text stays sharp under a
/// scaled canvas.
class TextMesher {
public:
    TextMesher(FontLibrary& fonts, GlyphAtlas& atlas) : m_fonts(fonts), m_atlas(atlas) {}

    /// `pixels_per_unit`: screen pixels one local unit covers.
    void Build(std::span<const TextRun> runs, const std::string& font, const TextLayoutOptions& options, float pixels_per_unit,
               std::vector<GlyphQuad>& out);

    /// The whole pixel size a glyph is rasterised at, within what an atlas can hold.
    static int PixelSize(float size, float pixels_per_unit);

private:
    FontLibrary& m_fonts;
    GlyphAtlas& m_atlas;
};

}  // namespace engine
