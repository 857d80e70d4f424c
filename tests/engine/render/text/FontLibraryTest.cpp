#include "engine/render/text/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextMesher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace text_font_library_test {
namespace {

using engine::FontLibrary;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class TextFontLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        if (!FontLibrary::Locate("DejaVu Sans:bold")) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        m_log.SetSink([this](engine::Log::Level, std::string_view line) { m_lines.emplace_back(line); });
    }

    engine::Log m_log;
    std::vector<std::string> m_lines;
};

TEST_F(TextFontLibraryTest, TriesTheTextsOwnFontThenTheGamesFaces) {
    EXPECT_THAT(FontLibrary::Candidates("", true), ElementsAre("Comfortaa:bold", "DejaVu Sans:bold"));
    EXPECT_THAT(FontLibrary::Candidates("Noto Serif", true),
                ElementsAre("Noto Serif:bold", "Comfortaa:bold", "DejaVu Sans:bold"));
    EXPECT_THAT(FontLibrary::Candidates("Noto Serif", false), ElementsAre("Noto Serif", "Comfortaa:bold", "DejaVu Sans:bold"));
    EXPECT_THAT(FontLibrary::Candidates("Comfortaa:bold", false), ElementsAre("Comfortaa:bold", "DejaVu Sans:bold"));
}

TEST_F(TextFontLibraryTest, AMissingOrBrokenFaceIsReportedOnceAndTheNextIsUsed) {
    const std::filesystem::path broken = std::filesystem::temp_directory_path() / "vintrel-broken-font.ttf";
    std::ofstream(broken) << "not a font";
    FontLibrary fonts(m_log);
    const engine::Font* fallback = fonts.Get("No Such Family 4711", true);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fonts.Get("No Such Family 4711", true), fallback);
    EXPECT_EQ(fonts.Get("No Such Family 4711", false), fallback);
    EXPECT_EQ(fonts.Get(broken.string(), false), fallback);
    EXPECT_EQ(fonts.Get("", true), fallback);
    ASSERT_EQ(m_lines.size(), 3u) << m_lines[0];
    EXPECT_THAT(m_lines[0], HasSubstr("No Such Family 4711:bold"));
    EXPECT_THAT(m_lines[1], HasSubstr("\"No Such Family 4711\""));
    EXPECT_THAT(m_lines[2], HasSubstr("vintrel-broken-font.ttf"));
    std::filesystem::remove(broken);
}

TEST_F(TextFontLibraryTest, AGlyphMissingFromTheFaceComesFromTheNextFaceThatHasIt) {
    if (!FontLibrary::Locate("Comfortaa:bold")) GTEST_SKIP() << "fonts-comfortaa is not installed";
    FontLibrary fonts(m_log);
    const engine::Font* comfortaa = fonts.Get("", true);
    ASSERT_NE(comfortaa, nullptr);
    ASSERT_EQ(comfortaa->FindGlyph(U'\u2665'), 0) << "Comfortaa has a heart now; pick another code point";
    EXPECT_EQ(fonts.GetForGlyph("", true, U'A'), comfortaa);
    const engine::Font* heart = fonts.GetForGlyph("", true, U'\u2665');
    ASSERT_NE(heart, nullptr);
    EXPECT_NE(heart, comfortaa);
    EXPECT_NE(heart->FindGlyph(U'\u2665'), 0);
    // No face has it: the text's own face draws its missing-glyph box.
    EXPECT_EQ(fonts.GetForGlyph("", true, U'\U0010FFFD'), comfortaa);
}

TEST_F(TextFontLibraryTest, MeshedGlyphsComeFromTheAtlasAtTheirScreenSize) {
    FontLibrary fonts(m_log);
    engine::GlyphAtlas atlas(256);
    engine::TextMesher mesher(fonts, atlas);
    engine::TextRun run;
    run.text = "Hi Hi";
    run.size = 20.0f;
    engine::TextLayoutOptions options;
    options.rect = {0, 0, 400, 100};
    std::vector<engine::GlyphQuad> quads;
    mesher.Build(std::span(&run, 1), "", options, 2.0f, quads);
    ASSERT_EQ(quads.size(), 4u);
    // Two distinct glyphs, rasterised once at 40 pixels; the repeated ones reuse their place.
    EXPECT_EQ(atlas.GetGlyphCount(), 2);
    EXPECT_EQ(quads[0].uv, quads[2].uv);
    EXPECT_NE(quads[0].uv, quads[1].uv);
    // A 40-pixel capital is about 29 pixels high, 14.5 units at 2 pixels a unit.
    const float height = quads[0].rect.w - quads[0].rect.y;
    EXPECT_GT(height, 12.0f);
    EXPECT_LT(height, 17.0f);
    const engine::Bitmap* pixels = atlas.GetTexture()->GetPixels();
    ASSERT_NE(pixels, nullptr);
    int inked = 0;
    for (std::size_t i = 3; i < pixels->rgba.size(); i += 4) inked += pixels->rgba[i] > 128;
    EXPECT_GT(inked, 100);
    EXPECT_TRUE(m_lines.empty() || m_lines[0].find("Comfortaa") != std::string::npos);
}

TEST_F(TextFontLibraryTest, AFullAtlasGrowsKeepingItsGlyphsThenStartsOverAtItsLargestSize) {
    FontLibrary fonts(m_log);
    const engine::Font* font = fonts.Get("DejaVu Sans:bold", false);
    ASSERT_NE(font, nullptr);
    engine::GlyphAtlas atlas(64, 128);
    const int first_glyph = font->FindGlyph('A');
    const engine::GlyphAtlas::Entry first = atlas.Get(*font, first_glyph, 30);
    // Fill the small atlas with 30-pixel letters until one finds no room.
    int full_at = 0;
    for (char c = 'B'; c <= 'Z' && !full_at; ++c)
        if (atlas.Get(*font, font->FindGlyph(c), 30).box == glm::vec4(0.0f)) full_at = c;
    ASSERT_NE(full_at, 0);
    atlas.EndFrame();
    EXPECT_EQ(atlas.GetSize(), 128);
    EXPECT_EQ(atlas.GetTexture()->GetWidth(), 128);
    // The first glyph kept its pixels, now a quarter of the texture's area; the refused one fits.
    const engine::GlyphAtlas::Entry kept = atlas.Get(*font, first_glyph, 30);
    EXPECT_EQ(kept.uv, first.uv * 0.5f);
    EXPECT_EQ(kept.box, first.box);
    EXPECT_NE(atlas.Get(*font, font->FindGlyph(static_cast<char>(full_at)), 30).box, glm::vec4(0.0f));
    // At its largest size a full atlas empties instead.
    bool refused = false;
    for (int pixels = 31; pixels < 120 && !refused; ++pixels)
        refused = atlas.Get(*font, first_glyph, pixels).box == glm::vec4(0.0f);
    ASSERT_TRUE(refused);
    atlas.EndFrame();
    EXPECT_EQ(atlas.GetSize(), 128);
    EXPECT_EQ(atlas.GetGlyphCount(), 0);
}

}  // namespace
}  // namespace text_font_library_test
