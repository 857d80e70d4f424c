#include <cmath>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/GlowEffect.h"
#include "src/ui/UIMovHelper.h"
#include "src/ui/UIMovHelper2.h"
#include "src/ui/UISnapItem.h"
#include "tests/src/ui/WidgetTestSupport.h"
#include "tests/support/TestWorld.h"

namespace widget_test {
namespace {

constexpr float DT = 1.0f / 60.0f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_LT(glm::length(actual - expected), tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

class SlidingElementTest : public ::testing::Test {
protected:
    /// An element at `shown` under a parent at (100, 0, 0), with a "markerOut" child at `offset` when given.
    engine::SceneObject& MakeElement(glm::vec3 shown, const glm::vec3* offset) {
        engine::SceneObject& parent = world->CreateObject("Panel");
        parent.GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
        engine::SceneObject& element = world->CreateObject("Element", &parent);
        element.GetTransform().SetLocalPosition(shown);
        if (offset) world->CreateObject("markerOut", &element).GetTransform().SetLocalPosition(*offset);
        return element;
    }

    /// Steps the way a page does, `seconds` long.
    static void Slide(UIMovHelper& helper, float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / DT)); ++i) helper.OnUpdate(DT);
    }

    vintrel::test::TestWorld world;
};

TEST_F(SlidingElementTest, HidesToTheMarkerOffsetAndSlidesBack) {
    const glm::vec3 shown{10.0f, 20.0f, 0.0f};
    const glm::vec3 offset{0.0f, -300.0f, 0.0f};
    engine::SceneObject& element = MakeElement(shown, &offset);
    auto& helper = element.AddComponent<UIMovHelper>();
    ExpectNear(helper.m_vOrgPosition, shown);
    ExpectNear(helper.m_vOrgHidePosition, shown + offset);

    EXPECT_TRUE(helper.IsShowing());
    Slide(helper, 2.0f);  // a fresh element slides in from its hidden end
    ExpectNear(element.GetTransform().GetLocalPosition(), shown, 0.01f);

    helper.Show(false);
    EXPECT_FALSE(helper.IsShowing());
    float last_y = element.GetTransform().GetLocalPosition().y;
    for (int i = 0; i < 120; ++i) {
        helper.OnUpdate(DT);
        const glm::vec3 p = element.GetTransform().GetLocalPosition();
        EXPECT_LE(p.y, last_y) << "frame " << i;  // never overshoots back up
        EXPECT_FLOAT_EQ(p.x, shown.x);
        last_y = p.y;
    }
    ExpectNear(element.GetTransform().GetLocalPosition(), shown + offset, 0.01f);
    EXPECT_NEAR(helper.m_fTransitionFactor, 0.0f, 1e-4f);

    helper.Show(true);
    Slide(helper, 0.25f);
    const float y = element.GetTransform().GetLocalPosition().y;
    EXPECT_GT(y, shown.y + offset.y);  // on the way, not there yet
    EXPECT_LT(y, shown.y);
    Slide(helper, 2.0f);
    ExpectNear(element.GetTransform().GetLocalPosition(), shown, 0.01f);
}

TEST_F(SlidingElementTest, ResetJumpsToTheHiddenPositionAndSlidesIn) {
    const glm::vec3 shown{0.0f, 50.0f, 0.0f};
    const glm::vec3 offset{400.0f, 0.0f, 0.0f};
    engine::SceneObject& element = MakeElement(shown, &offset);
    auto& helper = element.AddComponent<UIMovHelper>();
    helper.m_fTransitionFactor = 1.0f;
    helper.ResetMe();
    ExpectNear(element.GetTransform().GetLocalPosition(), shown + offset);
    EXPECT_EQ(helper.m_fTransitionFactor, 0.0f);
    Slide(helper, 2.0f);
    ExpectNear(element.GetTransform().GetLocalPosition(), shown, 0.01f);
}

TEST_F(SlidingElementTest, HiddenPositionFollowsTheDirectionMultiplier) {
    struct Case {
        glm::vec3 dir;
        bool marker;
        glm::vec3 hidden;
    };
    const glm::vec3 shown{30.0f, 40.0f, 5.0f};
    const glm::vec3 offset{0.0f, 200.0f, 0.0f};
    const Case cases[] = {
        // Without a marker the element has nowhere to go.
        {{1, 1, 1}, false, shown},
        {{1, 1, 1}, true, shown + offset},
        // A zero axis hides to the parent's origin on that axis, not to an offset from the shown position.
        {{0, 1, 1}, false, {0.0f, 40.0f, 5.0f}},
        {{0, 1, 1}, true, {0.0f, 240.0f, 5.0f}},
        {{1, -1, 1}, true, {30.0f, -240.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        engine::SceneObject& element = MakeElement(shown, c.marker ? &offset : nullptr);
        auto& helper = element.AddComponent<UIMovHelper>();
        helper.SetDir(c.dir);
        helper.Show(false);
        helper.m_fTransitionFactor = 1.0f;
        Slide(helper, 3.0f);
        SCOPED_TRACE(testing::Message() << "dir (" << c.dir.x << ", " << c.dir.y << ") marker " << c.marker);
        ExpectNear(element.GetTransform().GetLocalPosition(), c.hidden, 0.02f);
    }
}

TEST_F(SlidingElementTest, EngineFramesAloneDoNotMoveThePageDrivenElement) {
    const glm::vec3 shown{0.0f, 0.0f, 0.0f};
    const glm::vec3 offset{0.0f, -100.0f, 0.0f};
    engine::SceneObject& element = MakeElement(shown, &offset);
    auto& helper = element.AddComponent<UIMovHelper>();
    helper.Show(false);
    helper.m_fTransitionFactor = 1.0f;
    world.Step(30);
    ExpectNear(element.GetTransform().GetLocalPosition(), shown);
}

TEST_F(SlidingElementTest, SetUpRunsOnceSoACopyKeepsItsOriginalPositions) {
    const glm::vec3 shown{0.0f, 0.0f, 0.0f};
    const glm::vec3 offset{0.0f, -100.0f, 0.0f};
    engine::SceneObject& element = MakeElement(shown, &offset);
    auto& helper = element.AddComponent<UIMovHelper>();
    helper.ResetMe();  // now standing at the hidden position
    engine::SceneObject& copy = world->Instantiate(element);
    const auto* copied = copy.GetComponent<UIMovHelper>();
    ASSERT_NE(copied, nullptr);
    ExpectNear(copied->m_vOrgPosition, shown);
    ExpectNear(copied->m_vOrgHidePosition, shown + offset);
}

TEST_F(SlidingElementTest, SelfSteppingElementIgnoresDirectionAndStepsEveryFrame) {
    const glm::vec3 shown{30.0f, 40.0f, 0.0f};
    const glm::vec3 offset{0.0f, 200.0f, 0.0f};
    engine::SceneObject& element = MakeElement(shown, &offset);
    auto& helper = element.AddComponent<UIMovHelper2>();
    helper.Show(false);
    world.Step(1);  // the first frame starts from the hidden end (factor 0)
    ExpectNear(element.GetTransform().GetLocalPosition(), shown + offset, 0.01f);
    helper.Show(true);
    world.Step(120);
    ExpectNear(element.GetTransform().GetLocalPosition(), shown, 0.01f);
    helper.Reset();
    ExpectNear(element.GetTransform().GetLocalPosition(), shown + offset);
    EXPECT_EQ(helper.m_fTransitionFactor, 0.0f);
    world.Step(120);
    ExpectNear(element.GetTransform().GetLocalPosition(), shown, 0.01f);
}

TEST(SnapItemTest, ScalesByItsFactorAndCountsTimeWhileCurrent) {
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Item");
    object.AddComponent<engine::RectTransform>();
    object.GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
    auto& item = object.AddComponent<UISnapItem>();
    EXPECT_EQ(item.m_TM.Get(), &object.GetTransform());
    EXPECT_EQ(item.m_rectTM.Get(), &object.GetTransform());

    world.Step(5);
    ExpectNear(object.GetTransform().GetLocalScale(), {2.0f, 3.0f, 1.0f});  // factor 1 leaves the scale alone
    EXPECT_EQ(item.GetTimeSinceSelected(), 0.0f);

    item.m_scaleFactor = 0.5f;
    item.m_isCurrItem = true;
    world.Step(30);
    ExpectNear(object.GetTransform().GetLocalScale(), {1.0f, 1.5f, 0.5f});
    EXPECT_NEAR(item.GetTimeSinceSelected(), 30 * DT, 1e-4f);

    item.m_isCurrItem = false;
    world.Step(1);
    EXPECT_EQ(item.GetTimeSinceSelected(), 0.0f);
}

TEST(GlowEffectTest, PulsesAndTurnsOnGameTime) {
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Glow");
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    object.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& glow = object.AddComponent<GlowEffect>();
    EXPECT_EQ(glow.m_image.Get(), &image);  // taken from its own object

    // At t = 0.5 s the pulse peaks; at 1.5 s it is at its lowest.
    struct Sample {
        int frames;
        float alpha, scale, angle;
    };
    const Sample samples[] = {{30, 1.0f, 1.0f, -22.5f}, {60, 0.6f, 0.8f, -67.5f}};
    for (const Sample& s : samples) {
        world.Step(s.frames);
        const double t = world->GetTime().GameTime();
        SCOPED_TRACE(testing::Message() << "t = " << t);
        EXPECT_NEAR(image.GetColor().w, s.alpha, 1e-3f);
        EXPECT_FLOAT_EQ(image.GetColor().x, 1.0f);  // only the opacity pulses
        EXPECT_FLOAT_EQ(image.GetColor().y, 0.5f);
        ExpectNear(object.GetTransform().GetLocalScale(), glm::vec3(2.0f * s.scale, 2.0f * s.scale, s.scale));
        const glm::vec3 right = object.GetTransform().Right();
        EXPECT_NEAR(glm::degrees(std::atan2(right.y, right.x)), s.angle, 0.05f);
    }
}

}  // namespace
}  // namespace widget_test
