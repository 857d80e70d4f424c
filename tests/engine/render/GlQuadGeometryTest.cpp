#include "engine/render/gl/QuadGeometry.h"

#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace gl_quad_geometry_test {
namespace {

using engine::LocalQuad;
using engine::QuadGeometry;
using engine::SpriteFrame;

float Area(const LocalQuad& q) {
    float twice = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = q.position[i], b = q.position[(i + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

float TotalArea(const std::vector<LocalQuad>& quads) {
    float sum = 0.0f;
    for (const LocalQuad& q : quads) sum += Area(q);
    return sum;
}

// A 40×20 sprite at (10, 0) of a 100×50 texture, borders 4 left, 2 bottom, 6 right, 3 top,
// one pixel a unit.
SpriteFrame Frame() {
    engine::Sprite sprite(engine::Texture::FromBitmap(engine::Bitmap(100, 50), "Atlas"));
    sprite.SetRect({10, 0, 40, 20});
    sprite.SetBorder({4, 2, 6, 3});
    return SpriteFrame::Of(sprite, 1.0f);
}

TEST(GlQuadGeometry, SlicedKeepsBordersAndStretchesTheMiddle) {
    std::vector<LocalQuad> quads;
    QuadGeometry::Sliced({0, 0, 100, 50}, Frame(), quads);
    ASSERT_EQ(quads.size(), 9u);
    // Rows from the bottom, columns from the left.
    const LocalQuad& corner = quads[0];
    EXPECT_EQ(corner.position[0], glm::vec2(0, 0));
    EXPECT_EQ(corner.position[2], glm::vec2(4, 2));
    EXPECT_FLOAT_EQ(corner.uv[0].x, 0.10f);
    EXPECT_FLOAT_EQ(corner.uv[2].x, 0.14f);
    EXPECT_FLOAT_EQ(corner.uv[2].y, 0.04f);
    const LocalQuad& middle = quads[4];
    EXPECT_EQ(middle.position[0], glm::vec2(4, 2));
    EXPECT_EQ(middle.position[2], glm::vec2(94, 47));
    EXPECT_FLOAT_EQ(middle.uv[2].x, 0.44f);
    EXPECT_FLOAT_EQ(middle.uv[2].y, 0.34f);
    const LocalQuad& top_right = quads[8];
    EXPECT_EQ(top_right.position[2], glm::vec2(100, 50));
    EXPECT_FLOAT_EQ(top_right.uv[2].x, 0.5f);
    EXPECT_FLOAT_EQ(top_right.uv[2].y, 0.4f);
    EXPECT_FLOAT_EQ(TotalArea(quads), 5000.0f);
}

TEST(GlQuadGeometry, SlicedShrinksBordersThatDoNotFit) {
    std::vector<LocalQuad> quads;
    QuadGeometry::Sliced({0, 0, 5, 50}, Frame(), quads);
    // The 4 + 6 side borders share 5 units as 2 + 3; no middle column is left.
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_FLOAT_EQ(quads[0].position[2].x, 2.0f);
    EXPECT_FLOAT_EQ(quads[1].position[0].x, 2.0f);
    EXPECT_FLOAT_EQ(quads[1].position[2].x, 5.0f);
    EXPECT_FLOAT_EQ(quads[1].uv[0].x, 0.44f);
}

TEST(GlQuadGeometry, TiledRepeatsTheMiddleAndCutsTheLastTile) {
    std::vector<LocalQuad> quads;
    // The middle is 30×15; 75 wide holds 2.5 tiles, 15 high exactly one.
    QuadGeometry::Tiled({0, 0, 4 + 75 + 6, 2 + 15 + 3}, Frame(), quads);
    ASSERT_EQ(quads.size(), 5u * 3u);
    const LocalQuad& second = quads[5 + 2];
    EXPECT_FLOAT_EQ(second.position[0].x, 34.0f);
    EXPECT_FLOAT_EQ(second.uv[0].x, 0.14f);
    EXPECT_FLOAT_EQ(second.uv[2].x, 0.44f);
    const LocalQuad& cut = quads[5 + 3];
    EXPECT_FLOAT_EQ(cut.position[0].x, 64.0f);
    EXPECT_FLOAT_EQ(cut.position[2].x, 79.0f);
    EXPECT_FLOAT_EQ(cut.uv[2].x, 0.29f);
    EXPECT_FLOAT_EQ(TotalArea(quads), 85.0f * 20.0f);
}

TEST(GlQuadGeometry, TilesPerAxisAreCapped) {
    engine::Sprite sprite(engine::Texture::FromBitmap(engine::Bitmap(1, 1), "Dot"));
    std::vector<LocalQuad> quads;
    QuadGeometry::Tiled({0, 0, 10000, 1}, SpriteFrame::Of(sprite, 1.0f), quads);
    EXPECT_EQ(quads.size(), static_cast<std::size_t>(QuadGeometry::MAX_TILES_PER_AXIS));
    EXPECT_FLOAT_EQ(TotalArea(quads), 10000.0f);
}

TEST(GlQuadGeometry, LinearFillsCutTheRectangleAndItsTexture) {
    struct Case {
        bool vertical;
        bool reversed;
        glm::vec4 area;  // x0, y0, x1, y1 expected
        glm::vec4 uv;
    };
    const glm::vec4 rect{10, 20, 100, 40};
    const glm::vec4 uv{0.5f, 0.0f, 1.0f, 0.5f};
    const std::vector<Case> cases = {
        {false, false, {10, 20, 35, 60}, {0.5f, 0.0f, 0.625f, 0.5f}},
        {false, true, {85, 20, 110, 60}, {0.875f, 0.0f, 1.0f, 0.5f}},
        {true, false, {10, 20, 110, 30}, {0.5f, 0.0f, 1.0f, 0.125f}},
        {true, true, {10, 50, 110, 60}, {0.5f, 0.375f, 1.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vertical " << c.vertical << " reversed " << c.reversed);
        std::vector<LocalQuad> quads;
        if (c.vertical) QuadGeometry::FillVertical(rect, uv, 0.25f, c.reversed, quads);
        else QuadGeometry::FillHorizontal(rect, uv, 0.25f, c.reversed, quads);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].position[0], glm::vec2(c.area.x, c.area.y));
        EXPECT_EQ(quads[0].position[2], glm::vec2(c.area.z, c.area.w));
        EXPECT_FLOAT_EQ(quads[0].uv[0].x, c.uv.x);
        EXPECT_FLOAT_EQ(quads[0].uv[0].y, c.uv.y);
        EXPECT_FLOAT_EQ(quads[0].uv[2].x, c.uv.z);
        EXPECT_FLOAT_EQ(quads[0].uv[2].y, c.uv.w);
    }
    std::vector<LocalQuad> none;
    QuadGeometry::FillHorizontal(rect, uv, 0.0f, false, none);
    EXPECT_TRUE(none.empty());
}

TEST(GlQuadGeometry, RadialFillCoversItsShareFromTheBottomClockwise) {
    const glm::vec4 rect{-10, -10, 20, 20};
    // At the corners' angles the covered area is exactly the fill amount.
    for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.875f, 1.0f}) {
        SCOPED_TRACE(amount);
        std::vector<LocalQuad> quads;
        QuadGeometry::FillRadial360(rect, {0, 0, 1, 1}, amount, false, quads);
        EXPECT_NEAR(TotalArea(quads), 400.0f * amount, 1e-3f);
        for (const LocalQuad& q : quads) EXPECT_EQ(q.position[0], glm::vec2(0, 0));
    }
    // An eighth is the triangle from the bottom centre to the bottom-left corner (clockwise),
    // or to the bottom-right one when reversed.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        std::vector<LocalQuad> eighth;
        QuadGeometry::FillRadial360(rect, {0, 0, 1, 1}, 0.125f, reversed, eighth);
        ASSERT_EQ(eighth.size(), 1u);
        EXPECT_LT(glm::distance(eighth[0].position[1], glm::vec2(0, -10)), 1e-4f);
        EXPECT_LT(glm::distance(eighth[0].position[2], glm::vec2(reversed ? 10 : -10, -10)), 1e-4f);
        EXPECT_LT(glm::distance(eighth[0].uv[2], glm::vec2(reversed ? 1 : 0, 0)), 1e-6f);
    }
}

}  // namespace
}  // namespace gl_quad_geometry_test
