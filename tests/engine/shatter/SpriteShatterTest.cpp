#include "engine/shatter/SpriteShatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SpriteShatter;
using Polygon = std::vector<glm::vec2>;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

float Area(const Polygon& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) twice += Cross(p[i], p[(i + 1) % p.size()]);
    return twice / 2;
}

bool IsConvex(const Polygon& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Cross(b - a, c - b) < -1e-4f) return false;  // anticlockwise, straight corners allowed
    }
    return true;
}

bool Inside(const glm::vec4& rect, glm::vec2 p, float slack = 1e-4f) {
    return p.x >= rect.x - slack && p.y >= rect.y - slack && p.x <= rect.x + rect.z + slack && p.y <= rect.y + rect.w + slack;
}

class SpriteShatterTest : public ::testing::Test {
protected:
    vintrel::test::TestWorld world;

    SpriteShatter& Picture(const std::string& name, int count, std::uint32_t seed) {
        engine::SceneObject& o = world->CreateObject(name);
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(engine::Resources::Of(*world).LoadSprite("Textures/RenderQuad").ValueOr(nullptr));
        r.SetSortingOrder(3);
        auto& s = o.AddComponent<SpriteShatter>();
        s.m_fragmentCount = count;
        s.m_seed = seed;
        return s;
    }
    /// Each fragment's drawn polygon in the picture's local space.
    static std::vector<Polygon> Pieces(const SpriteShatter& s) {
        std::vector<Polygon> out;
        const engine::SceneObject& o = s.GetObject();
        for (std::size_t i = 0; i < o.GetChildCount(); ++i) {
            const auto& r = *o.GetChild(i).GetComponent<engine::SpriteRenderer>();
            const glm::vec4 local = r.GetLocalRect();
            const glm::vec2 at(o.GetChild(i).GetTransform().GetLocalPosition());
            Polygon piece;
            for (const glm::vec2& n : r.GetSprite()->GetOutline())
                piece.push_back(at + glm::vec2(local.x, local.y) + n * glm::vec2(local.z, local.w));
            out.push_back(piece);
        }
        return out;
    }
};

TEST_F(SpriteShatterTest, ThePiecesAreConvexPolygonsThatTileThePicture) {
    for (const int count : {1, 2, 9, 40}) {
        SCOPED_TRACE("count " + std::to_string(count));
        SpriteShatter& s = Picture("Diamond", count, 7);
        const glm::vec4 whole = s.GetComponent<engine::SpriteRenderer>()->GetLocalRect();
        ASSERT_EQ(s.Shatter(), count);
        EXPECT_FALSE(s.GetComponent<engine::SpriteRenderer>()->IsEnabled()) << "the original is hidden";
        float area = 0;
        for (const Polygon& piece : Pieces(s)) {
            ASSERT_GE(piece.size(), 3u);
            EXPECT_TRUE(IsConvex(piece));
            for (const glm::vec2& p : piece) EXPECT_TRUE(Inside(whole, p)) << p.x << ", " << p.y;
            area += Area(piece);
        }
        EXPECT_NEAR(area, whole.z * whole.w, 1e-3f * whole.z * whole.w) << "no gaps and no overlaps";
        world->DestroyImmediate(s.GetObject());
    }
}

TEST_F(SpriteShatterTest, EachPieceShowsItsOwnPartOfThePicture) {
    SpriteShatter& s = Picture("Diamond", 9, 3);
    const engine::SpriteRenderer& original = *s.GetComponent<engine::SpriteRenderer>();
    const glm::vec4 whole = original.GetLocalRect();
    const engine::SpriteFrame frame = engine::SpriteFrame::Of(*original.GetSprite(), 1.0f);
    engine::SceneObject& eye = world->CreateObject("Eye");
    eye.GetTransform().SetPosition({0, 0, -10});
    eye.AddComponent<engine::Camera>();
    s.GetTransform().SetPosition({2, 1, 0});
    s.GetTransform().SetEulerAngles({0, 0, 30});
    ASSERT_EQ(s.Shatter(), 9);
    engine::RenderFrame drawn;  // collected before physics moves the pieces
    engine::RenderCollector::Collect(*world, drawn);
    ASSERT_EQ(drawn.cameras.size(), 1u);

    // Where a point of the picture lies in its texture, from its place in the picture.
    auto uv_at = [&](glm::vec2 local) {
        const glm::vec2 t = (local - glm::vec2(whole.x, whole.y)) / glm::vec2(whole.z, whole.w);
        return glm::mix(glm::vec2(frame.uv.x, frame.uv.y), glm::vec2(frame.uv.z, frame.uv.w), t);
    };
    int polygons = 0;
    const glm::mat4 to_picture = glm::inverse(s.GetTransform().GetLocalToWorld());
    for (std::size_t i = 0; i < drawn.cameras[0].order.size(); ++i) {
        const engine::SceneDraw& draw = drawn.Draw(drawn.cameras[0], i);
        if (draw.kind != engine::SceneDraw::Kind::Polygon) continue;
        ++polygons;
        const glm::vec4& r = draw.quad.rect;
        const glm::vec4& uv = draw.quad.frame.uv;
        EXPECT_EQ(draw.order, 3) << "the pieces keep the picture's sorting order";
        for (const glm::vec2& n : draw.outline) {
            const glm::vec2 world_point(draw.model * glm::vec4(glm::vec2(r.x, r.y) + n * glm::vec2(r.z, r.w), 0, 1));
            const glm::vec2 local(to_picture * glm::vec4(world_point, 0, 1));
            const glm::vec2 texel = glm::mix(glm::vec2(uv.x, uv.y), glm::vec2(uv.z, uv.w), n);
            EXPECT_TRUE(Inside({frame.uv.x, frame.uv.y, frame.uv.z - frame.uv.x, frame.uv.w - frame.uv.y}, texel));
            EXPECT_NEAR(texel.x, uv_at(local).x, 1e-4f);
            EXPECT_NEAR(texel.y, uv_at(local).y, 1e-4f);
        }
    }
    EXPECT_EQ(polygons, 9) << "every piece is drawn as its polygon";
}

TEST_F(SpriteShatterTest, EachPieceFallsWithAColliderOfItsOutline) {
    SpriteShatter& s = Picture("Diamond", 24, 11);
    ASSERT_EQ(s.Shatter(), 24);
    const std::vector<Polygon> pieces = Pieces(s);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const engine::SceneObject& piece = s.GetObject().GetChild(i);
        const auto* body = piece.GetComponent<engine::RigidBody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetBodyType(), engine::BodyType2D::Dynamic);
        const auto* collider = piece.GetComponent<engine::PolygonCollider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(engine::PolygonCollider2D::CheckConvex(collider->m_points), "") << "piece " << i;
        // Its corners are corners of the drawn piece: the collider lies inside what is seen.
        const glm::vec2 at(piece.GetTransform().GetLocalPosition());
        for (const glm::vec2& p : collider->m_points) {
            const bool on_outline = std::any_of(pieces[i].begin(), pieces[i].end(),
                                                [&](glm::vec2 corner) { return glm::distance(corner, at + p) < 1e-4f; });
            EXPECT_TRUE(on_outline) << "piece " << i;
        }
    }
}

TEST_F(SpriteShatterTest, TheSameSeedCutsTheSamePiecesAndAPictureShattersOnce) {
    SpriteShatter& a = Picture("A", 6, 42);
    SpriteShatter& b = Picture("B", 6, 42);
    SpriteShatter& c = Picture("C", 6, 43);
    a.Shatter();
    b.Shatter();
    c.Shatter();
    EXPECT_EQ(Pieces(a), Pieces(b));
    EXPECT_NE(Pieces(a), Pieces(c));
    EXPECT_EQ(a.Shatter(), 0);
    EXPECT_EQ(a.GetObject().GetChildCount(), 6u);
}

TEST_F(SpriteShatterTest, ATinyRectangleGetsNoMorePiecesThanItHoldsAndNothingToCutWithoutASprite) {
    EXPECT_EQ(SpriteShatter::Cut({0, 0, 8, 4}, 12, 1).size(), 2u) << "16 square pixels a piece at least";
    EXPECT_EQ(SpriteShatter::Cut({0, 0, 3, 3}, 12, 1).size(), 1u);

    engine::SceneObject& o = world->CreateObject("Empty");
    o.AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(o.AddComponent<SpriteShatter>().Shatter(), 0);
    EXPECT_EQ(o.GetChildCount(), 0u);
}

}  // namespace
