#include "engine/render/Texture.h"

#include "engine/render/PngEncoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace texture_coverage_test {
namespace {

using engine::Bitmap;
using engine::TextureCoverage;

// A 10×10 picture with the given alpha at the listed texels (x, y, alpha), fully opaque rows y0..y1.
Bitmap Picture(std::vector<glm::ivec3> texels, int opaque_from = -1, int opaque_to = -2) {
    Bitmap image(10, 10);
    for (int y = opaque_from; y >= 0 && y <= opaque_to; ++y)
        for (int x = 0; x < 10; ++x) image.Pixel(x, y)[3] = 255;
    for (const glm::ivec3& t : texels) image.Pixel(t.x, t.y)[3] = static_cast<std::uint8_t>(t.z);
    return image;
}

TEST(TextureCoverage, BoxesTheVisibleTexelsAndTheOpaqueRowsWithAFilteringMargin) {
    struct Case {
        const char* name;
        Bitmap image;
        glm::vec4 visible;
        glm::vec2 opaqueRows;
    };
    Bitmap solid(4, 4);
    for (std::size_t i = 3; i < solid.rgba.size(); i += 4) solid.rgba[i] = 255;
    const std::vector<Case> cases = {
        // One faint texel at (6, 4): a texel around it stays in for filtering.
        {"dot", Picture({{6, 4, 1}}), {0.5f, 0.3f, 0.8f, 0.6f}, {0, 0}},
        // Rows 3..6 opaque, faint texels on rows 2 and 7; the opaque run loses a row each side.
        {"band", Picture({{4, 2, 128}, {2, 7, 1}}, 3, 6), {0.0f, 0.1f, 1.0f, 0.9f}, {0.4f, 0.6f}},
        // A hole in one row splits the run; the longer part (rows 5..8) wins.
        {"split", Picture({{3, 4, 200}}, 1, 8), {0.0f, 0.0f, 1.0f, 1.0f}, {0.6f, 0.8f}},
        // Nothing to keep out at the texture's own edges.
        {"solid", solid, {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextureCoverage coverage = TextureCoverage::Of(c.image);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(coverage.visible[i], c.visible[i]) << i;
        const bool none = c.opaqueRows.x >= c.opaqueRows.y;
        if (none) {
            EXPECT_GE(coverage.opaqueRows.x, coverage.opaqueRows.y);
        } else {
            EXPECT_EQ(coverage.opaqueRows, c.opaqueRows);
        }
        EXPECT_FALSE(coverage.IsInvisible());
    }
    EXPECT_TRUE(TextureCoverage::Of(Picture({})).IsInvisible());
}

TEST(TextureCoverage, EachBandOfRowsKeepsTheColumnsItsSamplesCanReach) {
    // 16 rows, two to a band: a texel at x = 2 on row 4 (band 2), one at x = 12 on row 13 (band 6).
    Bitmap image(16, 16);
    image.Pixel(2, 4)[3] = 255;
    image.Pixel(12, 13)[3] = 40;
    const TextureCoverage coverage = TextureCoverage::Of(image);
    const glm::vec2 none(0.0f), near_left(1.0f / 16, 4.0f / 16), near_right(11.0f / 16, 14.0f / 16);
    // A band reaches a row past each edge: row 4 is also seen from band 1, row 13 from band 7.
    const glm::vec2 expected[TextureCoverage::BANDS] = {none, near_left, near_left, none, none, none, near_right, near_right};
    for (int b = 0; b < TextureCoverage::BANDS; ++b) {
        const glm::vec2 columns = coverage.bandColumns[static_cast<std::size_t>(b)];
        if (expected[b] == none) {
            EXPECT_GE(columns.x, columns.y) << "band " << b;
        } else {
            EXPECT_EQ(columns, expected[b]) << "band " << b;
        }
    }
}

TEST(TextureCoverage, ATextureWithoutPixelsIsDrawnWholeAndNeverAsOpaque) {
    Bitmap broken;
    broken.width = broken.height = 8;  // and no pixels
    const auto texture = engine::Texture::FromBitmap(broken, "broken");
    const TextureCoverage& coverage = texture->GetCoverage();
    EXPECT_EQ(coverage.visible, glm::vec4(0, 0, 1, 1));
    EXPECT_GE(coverage.opaqueRows.x, coverage.opaqueRows.y);
}

TEST(TextureCoverage, ReleasedPixelsOfAFileComeBackAndMadePicturesKeepTheirs) {
    const auto file = std::filesystem::temp_directory_path() / ("vintrel_coverage_" + std::to_string(::getpid()) + ".png");
    const auto written = engine::PngEncoder::WriteFile(Picture({{6, 4, 77}}), file);
    ASSERT_TRUE(written.Ok()) << written.Error();
    const auto read = engine::Texture::FromFile(file, "Dot");
    ASSERT_TRUE(read.Ok()) << read.Error();
    const std::shared_ptr<engine::Texture>& loaded = read.Value();
    const glm::vec4 visible = loaded->GetCoverage().visible;
    loaded->ReleasePixels();
    const Bitmap* again = loaded->GetPixels();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Pixel(6, 4)[3], 77);
    EXPECT_EQ(loaded->GetCoverage().visible, visible);
    std::filesystem::remove(file);

    const auto made = engine::Texture::FromBitmap(Picture({{1, 1, 9}}), "made");
    made->ReleasePixels();
    ASSERT_NE(made->GetPixels(), nullptr);
    EXPECT_EQ(made->GetPixels()->Pixel(1, 1)[3], 9);
}

}  // namespace
}  // namespace texture_coverage_test
