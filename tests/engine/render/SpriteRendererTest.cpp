#include "engine/render/SpriteRenderer.h"

#include "engine/core/World.h"
#include "engine/render/SpriteMask.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sprite_renderer_test {
namespace {

using engine::SpriteDrawMode;

testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected) {
    if (glm::length(actual - expected) <= 1e-4f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x
                                       << ", " << expected.y << ", " << expected.z << ")";
}

// 200 x 100 pixels: 2 x 1 world units.
std::shared_ptr<engine::Sprite> MakeSprite(glm::vec2 pivot) {
    auto sprite = std::make_shared<engine::Sprite>(engine::Texture::FromBitmap(engine::Bitmap(200, 100), "Wide"));
    sprite->SetPivot(pivot);
    return sprite;
}

TEST(SpriteRendererBounds, CoverTheQuadAroundThePivot) {
    struct Case {
        std::string name;
        glm::vec2 pivot;
        SpriteDrawMode mode;
        glm::vec2 size;  // draw size
        glm::vec3 scale;
        float roll;  // degrees about z
        glm::vec3 min, max;
    };
    // The object sits at (3, 4, 0).
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, SpriteDrawMode::Simple, {9, 9}, {1, 1, 1}, 0, {2, 3.5f, 0}, {4, 4.5f, 0}},
        {"pivot at the lower left", {0, 0}, SpriteDrawMode::Simple, {9, 9}, {1, 1, 1}, 0, {3, 4, 0}, {5, 5, 0}},
        {"pivot right, a quarter up, scaled",
         {1, 0.25f},
         SpriteDrawMode::Simple,
         {9, 9},
         {2, 3, 1},
         0,
         {-1, 3.25f, 0},
         {3, 6.25f, 0}},
        {"sliced to the draw size", {0.5f, 0}, SpriteDrawMode::Sliced, {3, 2}, {1, 1, 1}, 0, {1.5f, 4, 0}, {4.5f, 6, 0}},
        {"tiled from the left end", {0, 0.5f}, SpriteDrawMode::Tiled, {5, 1}, {1, 1, 1}, 0, {3, 3.5f, 0}, {8, 4.5f, 0}},
        {"rolled a quarter turn", {0, 0}, SpriteDrawMode::Simple, {9, 9}, {1, 1, 1}, 90, {2, 4, 0}, {3, 6, 0}},
    };
    for (const Case& c : cases) {
        vintrel::test::TestWorld world;
        engine::SceneObject& object = world->CreateObject("Sprite");
        object.GetTransform().SetPosition({3, 4, 0});
        object.GetTransform().SetLocalScale(c.scale);
        object.GetTransform().SetLocalEulerAngles({0, 0, c.roll});
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(MakeSprite(c.pivot));
        renderer.SetDrawMode(c.mode);
        renderer.SetSize(c.size);
        for (const int flip : {0, 1, 2, 3}) {
            SCOPED_TRACE(c.name + ", flip " + std::to_string(flip));
            renderer.SetFlipX(flip & 1);
            renderer.SetFlipY(flip & 2);
            const engine::Bounds bounds = renderer.GetBounds();
            EXPECT_TRUE(Near(bounds.min, c.min));
            EXPECT_TRUE(Near(bounds.max, c.max));
        }
    }
}

TEST(SpriteRendererBounds, EmptyWithoutASprite) {
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Sprite");
    object.GetTransform().SetPosition({3, 4, 0});
    const auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(Near(renderer.GetBounds().GetSize(), {0, 0, 0}));
    EXPECT_TRUE(Near(renderer.GetBounds().GetCenter(), {3, 4, 0}));
}

TEST(SpriteMaskBounds, FollowTheSpriteAndItsPivot) {
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Mask");
    object.GetTransform().SetPosition({-1, 1, 0});
    auto& mask = object.AddComponent<engine::SpriteMask>();
    mask.SetSprite(MakeSprite({0.25f, 1}));
    EXPECT_TRUE(Near(mask.GetBounds().min, {-1.5f, 0, 0}));
    EXPECT_TRUE(Near(mask.GetBounds().max, {0.5f, 1, 0}));
}

}  // namespace
}  // namespace sprite_renderer_test
