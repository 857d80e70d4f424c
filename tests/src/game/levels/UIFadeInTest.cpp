#include "src/game/levels/UIFadeIn.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace {

class UIFadeInTest : public ::testing::Test {
protected:
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Panel");
    engine::CanvasGroup& group = object.AddComponent<engine::CanvasGroup>();

    UIFadeIn& Make(float delay) {
        object.SetActive(false);
        auto& fade = object.AddComponent<UIFadeIn>();
        fade.m_delayTimer = delay;
        object.SetActive(true);
        return fade;
    }
    float Step() { return world->GetTime().FixedFrameTime() * UIFadeIn::FADE_IN_SPEED; }
};

TEST_F(UIFadeInTest, FadesAfterItsDelayAndTakesTouchesFromHalfVisible) {
    for (const float delay : {0.0f, -1.0f}) {
        UIFadeIn& fade = Make(delay);
        EXPECT_FLOAT_EQ(group.GetAlpha(), 0.0f);
        EXPECT_FALSE(group.GetBlocksRaycasts());
        world.Step();
        EXPECT_NEAR(group.GetAlpha(), Step(), 1e-5f) << "starts on the first frame with delay " << delay;
        world.Step(5);
        EXPECT_NEAR(group.GetAlpha(), 6 * Step(), 1e-5f);
        EXPECT_TRUE(group.GetBlocksRaycasts());
        world.Step(10);
        EXPECT_FLOAT_EQ(group.GetAlpha(), 1.0f);
        world->DestroyImmediate(fade);
    }
}

TEST_F(UIFadeInTest, WaitsOutTheDelayAndRestartsWhenEnabledAgain) {
    Make(0.1f);
    world.Step(6);
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0.0f) << "0.1 s have not yet passed before this frame";
    world.Step(2);
    EXPECT_GT(group.GetAlpha(), 0.0f);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0.0f);
    EXPECT_FALSE(group.GetBlocksRaycasts());
}

}  // namespace
