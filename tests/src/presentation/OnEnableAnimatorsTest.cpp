#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "src/presentation/Marker.h"
#include "src/presentation/TamprigPushAnimation.h"
#include "src/presentation/VaskMarker.h"
#include "src/presentation/VaskRotateOnEnable.h"
#include "src/presentation/VaskShake.h"
#include "tests/support/TestWorld.h"

namespace on_enable_animators_test {

constexpr float PI = 3.14159265f;

float AngleAboutX(const engine::Transform& tm) {
    const glm::quat q = tm.GetLocalRotation();
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

TEST(FlipIn, ShowsAtFullScaleAndTurnsFlatIn0_4Seconds) {
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Card");
    object.SetActive(false);
    object.AddComponent<VaskRotateOnEnable>();
    object.SetActive(true);
    const engine::Transform& tm = object.GetTransform();
    EXPECT_NEAR(AngleAboutX(tm), 90.0f, 1e-3f);
    EXPECT_EQ(tm.GetLocalScale(), glm::vec3(0.0f));

    world.Step();
    EXPECT_EQ(tm.GetLocalScale(), glm::vec3(0.0f)) << "hidden on the first frame";
    world.Step();
    EXPECT_EQ(tm.GetLocalScale(), glm::vec3(1.0f));
    EXPECT_NEAR(AngleAboutX(tm), (1.0f - 2.5f / 60.0f) * 90.0f, 1e-3f);
    world.Step(24);
    EXPECT_NEAR(AngleAboutX(tm), 0.0f, 1e-3f);

    object.SetActive(false);
    object.SetActive(true);
    EXPECT_NEAR(AngleAboutX(tm), 90.0f, 1e-3f) << "each enable flips in again";
}

TEST(PushAnimation, VibratesVerticallyWhileEnabledAndRestsWhenDisabled) {
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Top");
    auto& push = object.AddComponent<Tamprig::TamprigPushAnimation>();
    float highest = 0.0f;
    for (int frame = 1; frame <= 12; ++frame) {
        world.Step();
        const glm::vec3 p = object.GetTransform().GetLocalPosition();
        EXPECT_NEAR(p.y, 0.5f * std::sin(-frame / 60.0f * PI * 25.0f), 1e-4f) << "frame " << frame;
        EXPECT_EQ(p.x, 0.0f);
        highest = std::max(highest, std::abs(p.y));
    }
    EXPECT_GT(highest, 0.45f);

    push.ShowAnim();
    EXPECT_EQ(push.m_time, 0.0f);
    push.SetEnabled(false);
    EXPECT_EQ(object.GetTransform().GetLocalPosition(), glm::vec3(0.0f));
}

template <class T>
void ExpectRendererHiddenOnStart() {
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Spot");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    object.AddComponent<T>();
    EXPECT_TRUE(renderer.IsEnabled());
    world.Step();
    EXPECT_FALSE(renderer.IsEnabled());
}

TEST(Markers, HideTheirRendererWhenPlayStarts) {
    ExpectRendererHiddenOnStart<Tamprig::Marker>();
    ExpectRendererHiddenOnStart<VaskMarker>();
}

TEST(SquashPulse, SquashesForOneSecondAndThenRests) {
    VaskShake shake;
    EXPECT_EQ(shake.OnUpdate(0.1f), glm::vec3(1.0f)) << "no pulse before Shake";

    shake.Shake(2.0f);
    // A quarter period in: the sine is at its peak.
    const glm::vec3 s = shake.OnUpdate(0.15f);
    const float a = 0.4f * (0.5f - 0.15f * 0.5f) * 2.0f;
    EXPECT_NEAR(s.x, 1.0f + a, 1e-5f);
    EXPECT_NEAR(s.y, 1.0f - a, 1e-5f);
    EXPECT_EQ(s.z, 1.0f);

    for (int i = 0; i < 17; ++i) shake.OnUpdate(0.05f);  // 1 s in all
    EXPECT_EQ(shake.OnUpdate(0.05f), glm::vec3(1.0f));
}

TEST(SquashPulse, AdvancesByTheWorldsFrameTime) {
    vintrel::test::TestWorld world;
    world.Step();
    VaskShake shake;
    shake.Shake(1.0f);
    shake.OnUpdate();
    EXPECT_FLOAT_EQ(shake.m_timer, 1.0f / 60.0f);
}

}  // namespace on_enable_animators_test
