#include "engine/ui/OrientationLayout.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::RectTransform;

// Laid out for portrait; the landscape place takes over on a wide screen and gives way again
// when the screen turns back.
TEST(OrientationLayoutTest, TheLandscapePlaceHoldsOnlyWhileTheScreenIsWide) {
    vintrel::test::TestWorld world;
    world->GetScreen().SetSize(540, 960);
    engine::SceneObject& object = world->CreateObject("Strip");
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0.5f, 1.0f});
    rect.SetAnchorMax({0.5f, 1.0f});
    rect.SetAnchoredPosition({0, -400});
    auto& layout = object.AddComponent<engine::OrientationLayout>();
    layout.m_landscapeAnchor = {0, 1};
    layout.m_landscapePosition = {330, -300};
    layout.m_landscapeScale = 0.6f;

    struct Case {
        int width, height;
        glm::vec2 anchor, position;
        float scale;
    };
    const Case cases[] = {
        {540, 960, {0.5f, 1.0f}, {0, -400}, 1.0f}, {960, 540, {0, 1}, {330, -300}, 0.6f},
        {960, 960, {0.5f, 1.0f}, {0, -400}, 1.0f},  // square is not landscape
        {1280, 720, {0, 1}, {330, -300}, 0.6f},    {540, 960, {0.5f, 1.0f}, {0, -400}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        world->GetScreen().SetSize(c.width, c.height);
        world.Step();
        EXPECT_EQ(rect.GetAnchorMin(), c.anchor);
        EXPECT_EQ(rect.GetAnchorMax(), c.anchor);
        EXPECT_EQ(rect.GetAnchoredPosition(), c.position);
        EXPECT_EQ(rect.GetLocalScale().x, c.scale);
    }
}

}  // namespace
