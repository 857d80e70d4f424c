#include "engine/shatter/SpriteShatter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SpriteShatter;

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
    /// Each fragment's quad in the picture's local space: x, y, width, height.
    std::vector<glm::vec4> Quads(const SpriteShatter& s) {
        std::vector<glm::vec4> out;
        const engine::SceneObject& o = s.GetObject();
        for (std::size_t i = 0; i < o.GetChildCount(); ++i) {
            const auto& r = *o.GetChild(i).GetComponent<engine::SpriteRenderer>();
            const glm::vec4 local = r.GetLocalRect();
            const glm::vec3 at = o.GetChild(i).GetTransform().GetLocalPosition();
            out.push_back({at.x + local.x, at.y + local.y, local.z, local.w});
        }
        return out;
    }
};

TEST_F(SpriteShatterTest, ThePiecesTileThePictureEachWithABodyAndItsOutline) {
    SpriteShatter& s = Picture("Diamond", 9, 7);
    const glm::vec4 whole = s.GetComponent<engine::SpriteRenderer>()->GetLocalRect();
    ASSERT_EQ(s.Shatter(), 9);
    EXPECT_FALSE(s.GetComponent<engine::SpriteRenderer>()->IsEnabled()) << "the original is hidden";

    float area = 0;
    for (const glm::vec4& q : Quads(s)) {
        EXPECT_GE(q.x, whole.x - 1e-4f);
        EXPECT_GE(q.y, whole.y - 1e-4f);
        EXPECT_LE(q.x + q.z, whole.x + whole.z + 1e-4f);
        EXPECT_LE(q.y + q.w, whole.y + whole.w + 1e-4f);
        area += q.z * q.w;
    }
    EXPECT_NEAR(area, whole.z * whole.w, 1e-3f) << "no gaps and no overlaps";

    const engine::SceneObject& piece = s.GetObject().GetChild(0);
    const auto* body = piece.GetComponent<engine::RigidBody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetBodyType(), engine::BodyType2D::Dynamic);
    const auto* outline = piece.GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(outline, nullptr);
    const glm::vec4 quad = Quads(s)[0];
    EXPECT_NEAR(outline->m_points[2].x - outline->m_points[0].x, quad.z, 1e-4f);
    EXPECT_NEAR(outline->m_points[2].y - outline->m_points[0].y, quad.w, 1e-4f);
    EXPECT_EQ(piece.GetComponent<engine::SpriteRenderer>()->GetSortingOrder(), 3);
}

TEST_F(SpriteShatterTest, TheSameSeedCutsTheSamePiecesAndAPictureShattersOnce) {
    SpriteShatter& a = Picture("A", 6, 42);
    SpriteShatter& b = Picture("B", 6, 42);
    SpriteShatter& c = Picture("C", 6, 43);
    a.Shatter();
    b.Shatter();
    c.Shatter();
    EXPECT_EQ(Quads(a), Quads(b));
    EXPECT_NE(Quads(a), Quads(c));
    EXPECT_EQ(a.Shatter(), 0);
    EXPECT_EQ(a.GetObject().GetChildCount(), 6u);
}

TEST_F(SpriteShatterTest, NothingToCutWithoutASprite) {
    engine::SceneObject& o = world->CreateObject("Empty");
    o.AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(o.AddComponent<SpriteShatter>().Shatter(), 0);
    EXPECT_EQ(o.GetChildCount(), 0u);
}

}  // namespace
