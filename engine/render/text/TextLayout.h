#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/TextRun.h"
#include "engine/render/text/GlyphSource.h"

namespace engine {

/// A glyph placed by the layout: its pen position on the baseline and its style.
struct PlacedGlyph {
    char32_t codepoint = 0;
    glm::vec2 pen{0.0f};
    glm::vec4 box{0.0f};  // the ink box around the pen, from the glyph source
    float size = 0.0f;
    bool bold = false;
    glm::vec4 color{1.0f};
};

/// Turns styled runs into positioned glyphs: lines break at '\n' and, with word wrap, at the
/// last space that keeps a line inside the rectangle's width (a word longer than the width
/// breaks between letters). Each line is as tall as its tallest run, times the line spacing;
/// the block of lines and each line are placed by the alignment. Text may overflow the
/// rectangle; nothing is cut.
class TextLayout {
public:
    static std::vector<PlacedGlyph> Layout(std::span<const TextRun> runs, const TextLayoutOptions& options, GlyphSource& glyphs);
    /// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);
};

}  // namespace engine
