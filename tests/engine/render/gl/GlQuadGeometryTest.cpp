#include "engine/render/gl/QuadGeometry.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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

// Pieces as "x0 y0 x1 y1 / u0 v0 u1 v1 [opaque]" from their first and third corners.
std::vector<std::string> Pieces(const LocalQuad& quad, const engine::TextureCoverage& coverage, bool opaque_allowed) {
    std::vector<engine::CoveredQuad> out;
    QuadGeometry::Cover(quad, coverage, opaque_allowed, out);
    std::vector<std::string> text;
    for (const engine::CoveredQuad& piece : out) {
        const LocalQuad& q = piece.quad;
        char line[160];
        std::snprintf(line, sizeof line, "%g %g %g %g / %g %g %g %g%s", q.position[0].x, q.position[0].y, q.position[2].x,
                      q.position[2].y, q.uv[0].x, q.uv[0].y, q.uv[2].x, q.uv[2].y, piece.opaque ? " opaque" : "");
        text.emplace_back(line);
    }
    return text;
}

TEST(GlQuadGeometry, CoverKeepsOnlyVisibleTexelsAndSplitsOffTheOpaqueRows) {
    const LocalQuad whole{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    const LocalQuad mirrored{{{10, 0}, {0, 0}, {0, 10}, {10, 10}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    const LocalQuad lower_half{{{0, 0}, {10, 0}, {10, 5}, {0, 5}}, {{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}};
    engine::TextureCoverage dot;
    dot.visible = {0.5f, 0.25f, 0.75f, 0.5f};
    // Bands 0-2 see the left quarter, 3-4 the right half, 5 nothing, 6-7 everything.
    engine::TextureCoverage ragged;
    for (int b = 0; b < engine::TextureCoverage::BANDS; ++b)
        ragged.bandColumns[static_cast<std::size_t>(b)] = b < 3   ? glm::vec2(0, 0.25f)
                                                          : b < 5 ? glm::vec2(0.5f, 1)
                                                          : b < 6 ? glm::vec2(0)
                                                                  : glm::vec2(0, 1);
    engine::TextureCoverage nothing;
    nothing.visible = glm::vec4(0.0f);
    engine::TextureCoverage band;
    band.visible = {0.0f, 0.125f, 1.0f, 0.875f};
    band.opaqueRows = {0.25f, 0.75f};
    struct Case {
        const char* name;
        LocalQuad quad;
        engine::TextureCoverage coverage;
        bool opaqueAllowed;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases = {
        {"dot", whole, dot, true, {"5 2.5 7.5 5 / 0.5 0.25 0.75 0.5"}},
        {"mirrored dot", mirrored, dot, true, {"5 2.5 2.5 5 / 0.5 0.25 0.75 0.5"}},
        {"band",
         whole,
         band,
         true,
         {"0 2.5 10 7.5 / 0 0.25 1 0.75 opaque", "0 1.25 10 2.5 / 0 0.125 1 0.25", "0 7.5 10 8.75 / 0 0.75 1 0.875"}},
        {"band, tinted", whole, band, false, {"0 1.25 10 8.75 / 0 0.125 1 0.875"}},
        {"band, a cut tile", lower_half, band, true, {"0 2.5 10 5 / 0 0.25 1 0.5 opaque", "0 1.25 10 2.5 / 0 0.125 1 0.25"}},
        {"nothing visible", whole, nothing, true, {}},
        {"ragged",
         whole,
         ragged,
         true,
         {"0 0 2.5 3.75 / 0 0 0.25 0.375", "5 3.75 10 6.25 / 0.5 0.375 1 0.625", "0 7.5 10 10 / 0 0.75 1 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pieces(c.quad, c.coverage, c.opaqueAllowed), c.pieces);
    }
    // A fill's triangle is left whole: its texture coordinates are no rectangle.
    const LocalQuad triangle{{{0, 0}, {10, 0}, {10, 10}, {10, 10}}, {{0, 0}, {1, 0}, {1, 1}, {1, 1}}};
    EXPECT_EQ(Pieces(triangle, dot, true), std::vector<std::string>{"0 0 10 10 / 0 0 1 1"});
}

// Whether point p lies inside the segment a-b, away from both ends.
bool InsideEdge(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    constexpr float EPSILON = 1e-4f;
    const glm::vec2 ab = b - a;
    const float length = glm::length(ab);
    if (length < EPSILON) return false;
    const float along = glm::dot(p - a, ab) / length;
    const float across = std::abs(ab.x * (p.y - a.y) - ab.y * (p.x - a.x)) / length;
    return across < EPSILON && along > EPSILON && along < length - EPSILON;
}

TEST(GlQuadGeometry, CoveredPiecesMeetCornerToCornerAndCoverTheVisiblePartOnce) {
    // Bands of different widths stacked over each other: where one's edge ends inside its
    // neighbour's, that neighbour needs a corner there too, or a pixel can go unpainted.
    // Columns of bands 0-3 and of bands 4-7.
    auto coverage = [](glm::vec2 low, glm::vec2 high, glm::vec2 rows = {0, 0}) {
        engine::TextureCoverage c;
        for (int b = 0; b < engine::TextureCoverage::BANDS; ++b) c.bandColumns[static_cast<std::size_t>(b)] = b < 4 ? low : high;
        c.opaqueRows = rows;
        return c;
    };
    const LocalQuad whole{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    const LocalQuad upside_down{{{10, 0}, {0, 0}, {0, 10}, {10, 10}}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
    const LocalQuad cut_tile{{{0, 0}, {10, 0}, {10, 7}, {0, 7}}, {{0, 0}, {1, 0}, {1, 0.7f}, {0, 0.7f}}};
    struct Case {
        const char* name;
        LocalQuad quad;
        engine::TextureCoverage coverage;
        float area;
        std::size_t pieces;  // a piece with corners on its edges is drawn as a few
    };
    const Case cases[] = {
        {"narrower above", whole, coverage({0, 1}, {0.25f, 0.75f}), 75.0f, 4},
        {"wider above", whole, coverage({0.25f, 0.75f}, {0, 1}), 75.0f, 4},
        {"shifted", whole, coverage({0, 0.5f}, {0.25f, 1}), 62.5f, 4},
        {"side by side", whole, coverage({0, 0.5f}, {0.5f, 1}), 50.0f, 2},
        {"the same", whole, coverage({0, 1}, {0, 1}), 100.0f, 1},
        {"upside down", upside_down, coverage({0, 0.5f}, {0.25f, 1}), 62.5f, 4},
        {"a cut tile", cut_tile, coverage({0, 0.5f}, {0.25f, 1}), 25.0f + 15.0f, 4},
        // Opaque rows 0.25-0.75 across the width, narrower bands below and above them.
        {"opaque rows", whole, coverage({0.25f, 0.75f}, {0, 0.5f}, {0.25f, 0.75f}), 12.5f + 50.0f + 12.5f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::CoveredQuad> out;
        QuadGeometry::Cover(c.quad, c.coverage, true, out);
        EXPECT_EQ(out.size(), c.pieces);
        float area = 0.0f;
        for (const engine::CoveredQuad& piece : out) area += Area(piece.quad);
        EXPECT_NEAR(area, c.area, 1e-3f);
        for (std::size_t a = 0; a < out.size(); ++a)
            for (std::size_t b = 0; b < out.size(); ++b)
                for (const glm::vec2& corner : out[a].quad.position)
                    for (int e = 0; e < 4; ++e) {
                        const glm::vec2 p = out[b].quad.position[e], q = out[b].quad.position[(e + 1) % 4];
                        EXPECT_FALSE(a != b && InsideEdge(corner, p, q)) << "a corner of piece " << a << " at " << corner.x << ","
                                                                         << corner.y << " inside an edge of piece " << b;
                    }
    }
}

}  // namespace
}  // namespace gl_quad_geometry_test
