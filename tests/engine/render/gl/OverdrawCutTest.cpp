#include "engine/render/gl/OverdrawCut.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace overdraw_cut_test {
namespace {

using engine::DrawList;
using engine::DrawState;
using engine::DrawVertex;
using engine::OverdrawCut;

constexpr glm::vec2 SCREEN(100.0f, 100.0f);

struct Rect {
    float x0, y0, x1, y1;
    bool opaque;
    engine::StencilMode stencil = engine::StencilMode::Off;
};

// A pass seen by a camera whose units are the screen's pixels; each rectangle one quad,
// its colour running from black at the bottom to white at the top.
DrawList Pass(const std::vector<Rect>& rects, const glm::mat4& view_projection = glm::ortho(0.0f, 100.0f, 0.0f, 100.0f)) {
    DrawList list;
    list.BeginPass(view_projection, true, glm::vec4(1.0f), true);
    for (const Rect& r : rects) {
        const glm::u8vec4 low(0, 0, 0, 255), high(255);
        const DrawVertex corners[4] = {{{r.x0, r.y0, 0}, {0, 0}, low},
                                       {{r.x1, r.y0, 0}, {1, 0}, low},
                                       {{r.x1, r.y1, 0}, {1, 1}, high},
                                       {{r.x0, r.y1, 0}, {0, 1}, high}};
        list.AddQuad(DrawState{nullptr, r.stencil, 0.0f, r.opaque}, corners);
    }
    return list;
}

float TriangleArea(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    const glm::vec2 u = glm::vec2(b.position - a.position), v = glm::vec2(c.position - a.position);
    return std::abs(u.x * v.y - u.y * v.x) * 0.5f;
}

// The area each batch of `list` covers, as the renderer draws a quad: two triangles.
std::vector<float> BatchAreas(const DrawList& list) {
    std::vector<float> areas;
    const auto& v = list.GetVertices();
    for (const engine::DrawBatch& batch : list.GetBatches()) {
        float area = 0.0f;
        for (std::size_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q)
            area += TriangleArea(v[q * 4], v[q * 4 + 1], v[q * 4 + 2]) + TriangleArea(v[q * 4 + 2], v[q * 4 + 3], v[q * 4]);
        areas.push_back(area);
    }
    return areas;
}

DrawList Cut(const DrawList& pass) {
    DrawList out;
    out.BeginPass(pass.GetPasses().front().viewProjection, true, glm::vec4(1.0f), true);
    OverdrawCut cut;
    cut.Copy(pass, SCREEN, out);
    return out;
}

TEST(OverdrawCut, LeavesOutWhatLaterOpaqueQuadsPaintOverAndKeepsTheSeamCovered) {
    constexpr float I = OverdrawCut::INSET_PIXELS;
    const engine::StencilMode mask = engine::StencilMode::AddMask;
    struct Case {
        const char* name;
        std::vector<Rect> rects;
        std::vector<float> areas;  // of each batch after the cut
    };
    const std::vector<Case> cases = {
        // The lower half of a see-through quad lies under an opaque one reaching past the screen:
        // it keeps the top half and a pixel's strip under the opaque quad's edge.
        {"half hidden", {{0, 0, 100, 100, false}, {-10, -10, 110, 50, true}}, {100 * (50 + I), 120 * 60}},
        {"a frame around", {{0, 0, 100, 100, false}, {10, 10, 90, 90, true}}, {100 * 100 - (80 - 2 * I) * (80 - 2 * I), 80 * 80}},
        {"drawn after, not cut", {{-10, -10, 110, 50, true}, {0, 0, 100, 100, false}}, {120 * 60, 100 * 100}},
        {"wholly hidden", {{20, 20, 60, 60, false}, {-10, -10, 110, 110, true}}, {120 * 120}},
        {"hidden by its like", {{10, 10, 90, 90, false}, {10, 10, 90, 90, true}}, {80 * 80}},
        {"masks write the stencil", {{0, 0, 100, 100, false, mask}, {-10, -10, 110, 110, true}}, {100 * 100, 120 * 120}},
        {"small quads stay whole", {{0, 0, 20, 20, false}, {-10, -10, 110, 110, true}}, {20 * 20, 120 * 120}},
        {"small opaque quads hide nothing", {{0, 0, 100, 100, false}, {0, 0, 40, 40, true}}, {100 * 100, 40 * 40}},
        {"beside, untouched", {{0, 0, 50, 100, false}, {50, -10, 110, 110, true}}, {50 * 100, 60 * 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> areas = BatchAreas(Cut(Pass(c.rects)));
        ASSERT_EQ(areas.size(), c.areas.size());
        for (std::size_t b = 0; b < areas.size(); ++b) EXPECT_NEAR(areas[b], c.areas[b], 0.05f) << "batch " << b;
    }
    // An opaque diamond whose box overlaps a quad's corner but not the quad itself.
    DrawList pass = Pass({{0, 0, 40, 40, false}});
    const DrawVertex diamond[4] = {{{80, 30, 0}}, {{130, 80, 0}}, {{80, 130, 0}}, {{30, 80, 0}}};
    pass.AddQuad(DrawState{nullptr, engine::StencilMode::Off, 0.0f, true}, diamond);
    const DrawList out = Cut(pass);
    EXPECT_EQ(out.GetQuadCount(), 2u);
    EXPECT_EQ(out.GetVertices()[0].position, glm::vec3(0, 0, 0));
}

TEST(OverdrawCut, PiecesKeepTheirTextureCoordinatesAndColoursWhereTheyWere) {
    // The top half of a quad stays: where a piece has a corner, its uv and colour are those
    // of the whole quad at that point.
    const DrawList out = Cut(Pass({{0, 0, 100, 100, false}, {-10, -10, 110, 50, true}}));
    const auto& v = out.GetVertices();
    ASSERT_GE(out.GetBatches().size(), 2u);
    const engine::DrawBatch& first = out.GetBatches().front();
    for (std::size_t i = first.firstQuad * 4; i < (first.firstQuad + first.quadCount) * 4; ++i) {
        const glm::vec2 at = glm::vec2(v[i].position) / 100.0f;
        EXPECT_NEAR(v[i].uv.x, at.x, 1e-5f);
        EXPECT_NEAR(v[i].uv.y, at.y, 1e-5f);
        EXPECT_NEAR(static_cast<float>(v[i].color.x), 255.0f * at.y, 0.5f);
        EXPECT_GE(v[i].position.y, 50.0f - OverdrawCut::INSET_PIXELS - 1e-4f);
    }
}

TEST(OverdrawCut, AQuadTiltedAwayFromTheEyeIsNotCut) {
    // A perspective camera looking at a quad whose far edge is deeper: its w differs at the
    // corners, so a cut along the screen would bend its texture.
    const glm::mat4 view_projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f) *
                                      glm::lookAt(glm::vec3(50, 50, 100), glm::vec3(50, 50, 0), glm::vec3(0, 1, 0));
    DrawList pass;
    pass.BeginPass(view_projection, true, glm::vec4(1.0f), true);
    const DrawVertex tilted[4] = {{{0, 0, 0}}, {{100, 0, 0}}, {{100, 100, -50}}, {{0, 100, -50}}};
    const DrawVertex flat[4] = {{{0, 0, 10}}, {{100, 0, 10}}, {{100, 100, 10}}, {{0, 100, 10}}};
    pass.AddQuad(DrawState{}, tilted);
    pass.AddQuad(DrawState{nullptr, engine::StencilMode::Off, 0.0f, true}, flat);
    const DrawList out = Cut(pass);
    ASSERT_EQ(out.GetQuadCount(), 2u);
    EXPECT_EQ(out.GetVertices()[2].position, glm::vec3(100, 100, -50));
}

}  // namespace
}  // namespace overdraw_cut_test
