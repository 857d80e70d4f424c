#include "engine/render/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text_layout_test {
namespace {

using engine::PlacedGlyph;
using engine::TextAlignment;
using engine::TextLayout;
using engine::TextLayoutOptions;
using engine::TextRun;

// Every glyph is half as wide as the size; lines rise 0.8 and fall 0.2 of the size.
class FixedGlyphs : public engine::GlyphSource {
public:
    engine::LineMetrics GetLineMetrics(float size, bool) override { return {size * 0.8f, size * -0.2f, 0.0f}; }
    engine::GlyphMetrics GetGlyph(char32_t c, float size, bool) override {
        engine::GlyphMetrics m;
        m.advance = size * 0.5f;
        if (c != U' ') m.box = {0.0f, 0.0f, size * 0.5f, size * 0.7f};
        return m;
    }
};

TextRun MakeRun(std::string text, float size = 10.0f) {
    TextRun run;
    run.text = std::move(text);
    run.size = size;
    return run;
}

std::vector<PlacedGlyph> Lay(const std::vector<TextRun>& runs, glm::vec4 rect, TextAlignment alignment, bool wrap = true,
                             float spacing = 1.0f) {
    FixedGlyphs glyphs;
    TextLayoutOptions options;
    options.rect = rect;
    options.alignment = alignment;
    options.wordWrap = wrap;
    options.lineSpacing = spacing;
    return TextLayout::Layout(runs, options, glyphs);
}

/// The glyphs' characters line by line (by baseline), as text.
std::vector<std::string> Lines(const std::vector<PlacedGlyph>& glyphs) {
    std::vector<std::string> lines;
    float baseline = 1e9f;
    for (const PlacedGlyph& g : glyphs) {
        if (g.pen.y != baseline) lines.emplace_back();
        baseline = g.pen.y;
        lines.back().push_back(static_cast<char>(g.codepoint));
    }
    return lines;
}

TEST(TextLayout, AlignsTheBlockAndEachLineInTheRectangle) {
    struct Case {
        TextAlignment alignment;
        float x;         // pen of the first glyph
        float baseline;  // of the first line
    };
    // "ab" is 10 wide, one line 10 high (ascent 8), in a 100×50 rectangle at (0, 0).
    const std::vector<Case> cases = {
        {TextAlignment::UpperLeft, 0, 42},  {TextAlignment::UpperCenter, 45, 42},  {TextAlignment::UpperRight, 90, 42},
        {TextAlignment::MiddleLeft, 0, 22}, {TextAlignment::MiddleCenter, 45, 22}, {TextAlignment::MiddleRight, 90, 22},
        {TextAlignment::LowerLeft, 0, 2},   {TextAlignment::LowerCenter, 45, 2},   {TextAlignment::LowerRight, 90, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const auto glyphs = Lay({MakeRun("ab")}, {0, 0, 100, 50}, c.alignment);
        ASSERT_EQ(glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(glyphs[0].pen.x, c.x);
        EXPECT_FLOAT_EQ(glyphs[0].pen.y, c.baseline);
        EXPECT_FLOAT_EQ(glyphs[1].pen.x, c.x + 5);
    }
}

TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndKeepsLineBreaks) {
    // 30 units hold six glyphs of 5.
    EXPECT_EQ(Lines(Lay({MakeRun("one two three")}, {0, 0, 30, 100}, TextAlignment::UpperLeft)),
              (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(Lines(Lay({MakeRun("ab cd ef")}, {0, 0, 30, 100}, TextAlignment::UpperLeft)),
              (std::vector<std::string>{"abcd", "ef"}));
    EXPECT_EQ(Lines(Lay({MakeRun("abcdefghij")}, {0, 0, 30, 100}, TextAlignment::UpperLeft)),
              (std::vector<std::string>{"abcdef", "ghij"}));
    EXPECT_EQ(Lines(Lay({MakeRun("ab\ncd")}, {0, 0, 300, 100}, TextAlignment::UpperLeft)),
              (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(Lines(Lay({MakeRun("one two three")}, {0, 0, 30, 100}, TextAlignment::UpperLeft, false)),
              (std::vector<std::string>{"onetwothree"}));
}

TEST(TextLayout, TrailingSpacesOfAWrappedLineDoNotShiftItsAlignment) {
    // "ab " and "cd" in 20 units: "ab" stays 10 wide, so right alignment puts it at 20 - 10.
    const auto glyphs = Lay({MakeRun("ab cd")}, {0, 0, 20, 100}, TextAlignment::UpperRight);
    ASSERT_EQ(Lines(glyphs), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_FLOAT_EQ(glyphs[0].pen.x, 10.0f);
    EXPECT_FLOAT_EQ(glyphs[2].pen.x, 10.0f);
}

TEST(TextLayout, LinesStackByTheirTallestRunTimesTheSpacing) {
    // "<size=20>Level\n</size>12" gives runs "Level\n" at 20 and "12" at 10.
    const auto glyphs = Lay({MakeRun("Level\n", 20), MakeRun("12", 10)}, {0, 0, 200, 100}, TextAlignment::UpperLeft, true, 1.5f);
    ASSERT_EQ(glyphs.size(), 7u);
    EXPECT_FLOAT_EQ(glyphs[0].pen.y, 100 - 16);
    // The first line takes 20 × 1.5; the second starts below it with its own ascent.
    EXPECT_FLOAT_EQ(glyphs[5].pen.y, 100 - 30 - 8);
    EXPECT_FLOAT_EQ(glyphs[5].size, 10.0f);
    EXPECT_FLOAT_EQ(glyphs[5].pen.x, 0.0f);
}

TEST(TextLayout, RunsOfMixedSizesShareOneBaseline) {
    TextRun big = MakeRun("B", 30);
    big.color = {1, 0, 0, 1};
    const auto glyphs = Lay({MakeRun("a"), big, MakeRun("c")}, {0, 0, 200, 100}, TextAlignment::MiddleLeft);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(glyphs[0].pen.y, glyphs[1].pen.y);
    EXPECT_FLOAT_EQ(glyphs[1].pen.y, glyphs[2].pen.y);
    // The line is as tall as the 30 run: centred, its baseline is 50 + 15 - 24.
    EXPECT_FLOAT_EQ(glyphs[0].pen.y, 41.0f);
    EXPECT_FLOAT_EQ(glyphs[1].pen.x, 5.0f);
    EXPECT_FLOAT_EQ(glyphs[2].pen.x, 20.0f);
    EXPECT_EQ(glyphs[1].color, glm::vec4(1, 0, 0, 1));
}

// FixedGlyphs with one kerning pair: "AV" closes up by a fifth of the size.
class KernedGlyphs : public FixedGlyphs {
public:
    float GetKerning(char32_t left, char32_t right, float size, bool) override {
        return left == U'A' && right == U'V' ? -0.2f * size : 0.0f;
    }
};

TEST(TextLayout, KerningPairsMoveThePenWithinARunOnly) {
    KernedGlyphs glyphs;
    TextLayoutOptions options;
    options.rect = {0, 0, 100, 20};
    options.alignment = TextAlignment::UpperLeft;
    options.wordWrap = false;
    auto pens = [&](const std::vector<TextRun>& runs) {
        std::vector<float> x;
        for (const PlacedGlyph& g : TextLayout::Layout(runs, options, glyphs)) x.push_back(g.pen.x);
        return x;
    };
    EXPECT_EQ(pens({MakeRun("AVA")}), (std::vector<float>{0.0f, 3.0f, 8.0f}));
    EXPECT_EQ(pens({MakeRun("VA")}), (std::vector<float>{0.0f, 5.0f}));
    EXPECT_EQ(pens({MakeRun("A"), MakeRun("V")}), (std::vector<float>{0.0f, 5.0f}));
    // The kerned width is what alignment centres: "AV" is 8 wide, not 10.
    options.alignment = TextAlignment::UpperCenter;
    EXPECT_FLOAT_EQ(pens({MakeRun("AV")})[0], 46.0f);
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82"), U"a\u00E9\u20AC\U0001F642");
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xC3"), U"a\uFFFD");
    EXPECT_EQ(TextLayout::DecodeUtf8("\xFFz"), U"\uFFFDz");
}

}  // namespace
}  // namespace text_layout_test
