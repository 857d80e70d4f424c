#include "engine/render/gl/ConvexClip.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::ConvexClip;
using engine::DrawVertex;

// The unit square from (0, 0) to (1, 1), its texture coordinates equal to its position.
std::vector<DrawVertex> UnitQuad() {
    std::vector<DrawVertex> quad;
    for (const glm::vec2 p : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)})
        quad.push_back({glm::vec3(p, 2.0f), p, glm::u8vec4(10, 20, 30, 255)});
    return quad;
}

float Area(const std::vector<DrawVertex>& polygon) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec3 a = polygon[i].position, b = polygon[(i + 1) % polygon.size()].position;
        twice += a.x * b.y - a.y * b.x;
    }
    return std::abs(twice) / 2.0f;
}

TEST(ConvexClipTest, KeepsThePartInsideTheWindowWithItsTextureCoordinates) {
    const struct {
        const char* what;
        std::vector<glm::vec2> window;
        float area;
    } cases[] = {
        {"window around the quad", {{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}, 1.0f},
        {"lower half", {{-1, -1}, {2, -1}, {2, 0.5f}, {-1, 0.5f}}, 0.5f},
        {"lower half, wound the other way", {{-1, 0.5f}, {2, 0.5f}, {2, -1}, {-1, -1}}, 0.5f},
        {"a diamond corner to corner", {{0.5f, -0.5f}, {1.5f, 0.5f}, {0.5f, 1.5f}, {-0.5f, 0.5f}}, 1.0f},
        {"a small diamond inside", {{0.5f, 0.25f}, {0.75f, 0.5f}, {0.5f, 0.75f}, {0.25f, 0.5f}}, 0.125f},
        {"the lower-left corner only", {{-1, -1}, {0.5f, -1}, {0.5f, 0.5f}, {-1, 0.5f}}, 0.25f},
        {"beside the quad", {{2, 0}, {3, 0}, {3, 1}, {2, 1}}, 0.0f},
    };
    std::vector<DrawVertex> out;
    for (const auto& c : cases) {
        ConvexClip::Clip(UnitQuad(), c.window, out);
        EXPECT_NEAR(Area(out), c.area, 1e-5f) << c.what;
        if (c.area == 0.0f) {
            EXPECT_TRUE(out.empty()) << c.what;
        }
        for (const DrawVertex& v : out) {
            EXPECT_NEAR(v.uv.x, v.position.x, 1e-5f) << c.what;
            EXPECT_NEAR(v.uv.y, v.position.y, 1e-5f) << c.what;
            EXPECT_FLOAT_EQ(v.position.z, 2.0f) << c.what;
            EXPECT_EQ(v.color, glm::u8vec4(10, 20, 30, 255)) << c.what;
        }
    }
}

TEST(ConvexClipTest, FansAPolygonIntoQuadsCoveringIt) {
    std::vector<DrawVertex> polygon;
    for (int corners = 3; corners <= 8; ++corners) {
        polygon.clear();
        for (int i = 0; i < corners; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
            polygon.push_back({{std::cos(a), std::sin(a), 0.0f}, {0, 0}, glm::u8vec4(255)});
        }
        float covered = 0.0f;
        int quads = 0;
        ConvexClip::ForEachQuad(polygon, [&](const DrawVertex(&q)[4]) {
            covered += Area({q[0], q[1], q[2], q[3]});
            ++quads;
        });
        EXPECT_NEAR(covered, Area(polygon), 1e-4f) << corners << " corners";
        EXPECT_EQ(quads, (corners - 1) / 2) << corners << " corners";
    }
}

}  // namespace
