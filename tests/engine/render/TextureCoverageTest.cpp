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

TEST(TextureCoverage, CutsThePictureIntoOpaqueAndSeeThroughPiecesSkippingEmptyCells) {
    // 64×32 in cells of 16: the left half opaque, one faint texel at (56, 8) in the bottom-right cell.
    Bitmap image(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) image.Pixel(x, y)[3] = 255;
    image.Pixel(56, 8)[3] = 3;
    const TextureCoverage coverage = TextureCoverage::Of(image);
    using engine::CoverPiece;
    // Only the first column of cells is opaque: a sample at the second's right edge reads the
    // transparent texel beside it. The top-right cell is empty; the rest is cut to the visible box.
    const std::vector<CoverPiece> pieces = {
        {{0.25f, 0.0f, 0.90625f, 0.5f}, false}, {{0.0f, 0.0f, 0.25f, 1.0f}, true}, {{0.25f, 0.5f, 0.75f, 1.0f}, false}};
    EXPECT_EQ(coverage.pieces, pieces);
    const std::vector<CoverPiece> blended = {{{0.0f, 0.0f, 0.90625f, 0.5f}, false}, {{0.0f, 0.5f, 0.75f, 1.0f}, false}};
    EXPECT_EQ(coverage.blendedPieces, blended);
    // A picture smaller than two cells is one piece.
    const TextureCoverage small = TextureCoverage::Of(Picture({{6, 4, 1}}));
    EXPECT_EQ(small.pieces, (std::vector<CoverPiece>{{small.visible, false}}));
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
