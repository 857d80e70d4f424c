#include "src/game/TransfromMovHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/game/CameraFixedPosHelper.h"
#include "src/motion/Math.h"
#include "tests/support/TestWorld.h"

namespace {

using Tamprig::TransfromMovHelper;
using View = TransfromMovHelper::View;

constexpr float DT = 1.0f / 60.0f;

void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tol, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

View MakeView(glm::vec3 pos, glm::vec3 angle = {}, glm::vec3 scale = glm::vec3(1.0f), float speed = 1) {
    View v;
    v.LocalPos = pos;
    v.LocalAngle = angle;
    v.LocalScale = scale;
    v.m_speedFactor = speed;
    return v;
}

class TransfromMovHelperTest : public ::testing::Test {
protected:
    vintrel::test::TestWorld world;  // first: the rig is built in it
    TransfromMovHelper& rig = world->CreateObject("Camera").AddComponent<TransfromMovHelper>();
    engine::Transform& t = rig.GetTransform();

    // A rig of its own for each case of a table, so no velocity carries over between cases.
    TransfromMovHelper& NewRig() { return world->CreateObject("Camera").AddComponent<TransfromMovHelper>(); }

    // Puts the rig at `from`, then asks for `to` without delay.
    static void TravelFrom(TransfromMovHelper& r, View from, View& to) {
        r.SetDesiredView(from, true, -1);
        r.SetDesiredView(to, false, 0);
    }
};

TEST_F(TransfromMovHelperTest, CreationTakesTheObjectsPoseAsItsView) {
    engine::SceneObject& camera = world->CreateObject("Other");
    camera.GetTransform().SetLocalPosition({1, 2, -10});
    camera.GetTransform().SetLocalEulerAngles({0, 0, 30});
    camera.GetTransform().SetLocalScale({2, 2, 2});
    const auto& other = camera.AddComponent<TransfromMovHelper>();
    ExpectVecNear(other.m_view.LocalPos, {1, 2, -10}, 1e-5f);
    ExpectVecNear(other.m_view.LocalAngle, {0, 0, 30}, 1e-3f);
    ExpectVecNear(other.m_view.LocalScale, {1, 1, 1}, 0);
}

TEST_F(TransfromMovHelperTest, SnapPutsTheRigInPlaceAtOnce) {
    View v = MakeView({3, -1, -12}, {0, 0, 20}, {1.5f, 1.5f, 1});
    rig.SetDesiredView(v, true, -1);
    ExpectVecNear(t.GetLocalPosition(), {3, -1, -12}, 1e-6f);
    ExpectVecNear(TransfromMovHelper::NormalizeAngle(t.GetLocalEulerAngles()), {0, 0, 20}, 1e-3f);
    ExpectVecNear(t.GetLocalScale(), {1.5f, 1.5f, 1}, 0);
    EXPECT_NEAR(rig.m_angleOffset, 0, 1e-3f);
    EXPECT_TRUE(rig.IsFinished());
    world.Step(5);
    ExpectVecNear(t.GetLocalPosition(), {3, -1, -12}, 1e-6f);
}

TEST_F(TransfromMovHelperTest, HoldsStillAndUnfinishedUntilTheDelayHasRunOut) {
    View here = MakeView({0, 0, -10});
    View next = MakeView({4, 0, -10});
    View same = here;
    struct Case {
        const char* name;
        View* target;
    };
    for (const Case& c : {Case{"moving on", &next}, Case{"already in place", &same}}) {
        TransfromMovHelper& r = NewRig();
        r.SetDesiredView(here, true, -1);
        r.SetDesiredView(*c.target, false, 0.2f);
        world.Step(11);  // 0.183 s
        EXPECT_FALSE(r.IsFinished()) << c.name;
        ExpectVecNear(r.GetTransform().GetLocalPosition(), {0, 0, -10}, 0, c.name);
        world.Step(3);  // 0.233 s
        if (c.target == &same) {
            EXPECT_TRUE(r.IsFinished()) << c.name;
        } else {
            EXPECT_GT(r.GetTransform().GetLocalPosition().x, 0.0f) << c.name;
        }
    }
}

TEST_F(TransfromMovHelperTest, SmoothsTowardTheViewAtTheViewsSpeed) {
    struct Case {
        float rigSpeed;
        float viewSpeed;
    };
    for (const Case c : {Case{1, 1}, Case{2, 0.5f}, Case{1, 3}, Case{0.5f, 0}}) {
        const std::string name = "rig " + std::to_string(c.rigSpeed) + " view " + std::to_string(c.viewSpeed);
        TransfromMovHelper& r = NewRig();
        const engine::Transform& rt = r.GetTransform();
        r.m_speedFactor = c.rigSpeed;
        View target = MakeView({2, -3, -8}, {10, -20, 0}, {2, 2, 1}, c.viewSpeed);
        TravelFrom(r, MakeView({0, 0, -10}), target);

        const float k = 1.0f / std::max(c.rigSpeed * c.viewSpeed, 0.001f);
        glm::vec3 pos{0, 0, -10}, angle{0}, scale{1}, vel{0}, rotVel{0}, scaleVel{0};
        for (int frame = 0; frame < 12; ++frame) {
            world.Step();
            pos = Tamprig::Math::SmoothDamp(pos, target.LocalPos, vel, k * 0.15f, DT);
            angle = Tamprig::Math::SmoothDamp(angle, target.LocalAngle, rotVel, k * 0.2f, DT);
            scale = Tamprig::Math::SmoothDamp(scale, target.LocalScale, scaleVel, k * 0.2f, DT);
        }
        ExpectVecNear(rt.GetLocalPosition(), pos, 1e-4f, name);
        ExpectVecNear(TransfromMovHelper::NormalizeAngle(rt.GetLocalEulerAngles()), angle, 2e-3f, name);
        ExpectVecNear(rt.GetLocalScale(), scale, 1e-4f, name);
        if (c.viewSpeed == 0) {  // smooth times of 150 s and 200 s
            EXPECT_LT(glm::distance(rt.GetLocalPosition(), glm::vec3(0, 0, -10)), 0.01f) << name;
        }
    }
}

TEST_F(TransfromMovHelperTest, ArrivesAtTheViewPlusTheRigsOffset) {
    rig.m_offset = {0, 0, -2};
    View v = MakeView({1, 2, -10});
    rig.SetDesiredView(v, true, -1);
    EXPECT_FALSE(rig.IsFinished());  // a snap does not add the offset
    world.Step(120);
    EXPECT_TRUE(rig.IsFinished());
    ExpectVecNear(t.GetLocalPosition(), {1, 2, -12}, 0.05f);
}

TEST_F(TransfromMovHelperTest, VelocityCarriesOverToTheNextView) {
    View a = MakeView({10, 0, 0});
    TravelFrom(rig, MakeView({0, 0, 0}), a);
    world.Step(10);
    const float speed = rig.m_vel.x;
    ASSERT_GT(speed, 0.0f);
    View b = MakeView({t.GetLocalPosition().x, 0, 0});
    rig.SetDesiredView(b, false, 0);
    world.Step();
    EXPECT_GT(t.GetLocalPosition().x, b.LocalPos.x);  // overshoots, so the moves blend
}

TEST_F(TransfromMovHelperTest, RollPullsTheRigBackInAnArch) {
    struct Case {
        float roll;
        float deepest;
    };
    for (const Case c : {Case{30, -4.0f * 30 / 90}, Case{-60, -4.0f * 60 / 90}, Case{120, -4}}) {
        const std::string name = "roll " + std::to_string(c.roll);
        TransfromMovHelper& r = NewRig();
        View target = MakeView({0, 0, -10}, {0, 0, c.roll});
        TravelFrom(r, MakeView({0, 0, -10}), target);
        EXPECT_NEAR(r.m_angleOffset, std::abs(c.roll), 1e-3f) << name;
        float deepest = 0;
        for (int frame = 0; frame < 240; ++frame) {
            world.Step();
            EXPECT_LE(r.m_localPosOffset.z, 1e-6f) << name;
            deepest = std::min(deepest, r.m_localPosOffset.z);
        }
        EXPECT_NEAR(deepest, c.deepest, std::abs(c.deepest) * 0.03f) << name;
        EXPECT_NEAR(r.m_localPosOffset.z, 0, 1e-3f) << name;
        EXPECT_TRUE(r.IsFinished()) << name;
    }
}

TEST(TransfromMovHelperAngles, OneStepOfNormalisationAlsoChangesTheCallersView) {
    const std::vector<std::pair<float, float>> cases = {{190, -170}, {540, 180},   {-190, 170}, {-540, -180},
                                                        {180, 180},  {-180, -180}, {45, 45},    {-359, 1}};
    vintrel::test::TestWorld world;
    auto& rig = world->CreateObject("Camera").AddComponent<TransfromMovHelper>();
    for (const auto& [in, out] : cases) {
        EXPECT_FLOAT_EQ(TransfromMovHelper::NormalizeAngle({in, 0, 0}).x, out) << in;
        EXPECT_FLOAT_EQ(TransfromMovHelper::GetPositiveAngle({0, 0, in}).z, out) << in;
        View v = MakeView({1, 0, 0}, {0, in, 0});
        rig.SetDesiredView(v, false, 0.2f);
        EXPECT_FLOAT_EQ(v.LocalAngle.y, out) << in;
        EXPECT_FLOAT_EQ(rig.GetView().LocalAngle.y, out) << in;
    }
}

TEST(TransfromMovHelperView, DefaultMeansNoPositionAndNoAngle) {
    EXPECT_TRUE(View{}.IsDefault());
    EXPECT_TRUE(MakeView({1e-6f, 0, 0}, {}, {3, 3, 3}, 2).IsDefault());  // scale and speed not compared
    EXPECT_FALSE(MakeView({0, 0.001f, 0}).IsDefault());
    EXPECT_FALSE(MakeView({}, {0, 0, 1}).IsDefault());

    View a = MakeView({1, 2, 3}, {4, 5, 6}, {7, 8, 9}, 2);
    a.UpdateValue = true;
    View b;
    b.CopyFrom(a);
    ExpectVecNear(b.LocalPos, a.LocalPos, 0);
    ExpectVecNear(b.LocalAngle, a.LocalAngle, 0);
    ExpectVecNear(b.LocalScale, a.LocalScale, 0);
    EXPECT_EQ(b.m_speedFactor, 0);
    EXPECT_FALSE(b.UpdateValue);
}

TEST_F(TransfromMovHelperTest, AuthoringFlagsCaptureAndApplyTheRigsPose) {
    View capture;
    EXPECT_FALSE(capture.GetValues());  // no request
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({2, 2, 2});
    capture.UpdateValue = true;
    EXPECT_TRUE(capture.GetValues());
    EXPECT_FALSE(capture.UpdateValue);
    ExpectVecNear(capture.LocalPos, {1, 2, 3}, 0);
    ExpectVecNear(capture.LocalScale, {2, 2, 2}, 0);

    View apply = MakeView({-4, 0, -9}, {0, 0, 15});
    EXPECT_FALSE(apply.ApplyValues());
    ExpectVecNear(t.GetLocalPosition(), {1, 2, 3}, 0);
    apply.ApplyValue = true;
    EXPECT_TRUE(apply.ApplyValues());
    EXPECT_FALSE(apply.ApplyValue);
    ExpectVecNear(t.GetLocalPosition(), {-4, 0, -9}, 0);
    ExpectVecNear(t.GetLocalScale(), {1, 1, 1}, 0);
}

TEST_F(TransfromMovHelperTest, ApplyingWithExtrasKeepsTheDelay) {
    rig.m_delayTimer = 0.5f;
    View v = MakeView({1, 0, -10}, {0, 0, 200});
    rig.SetDesiredView(v, glm::vec3(0, 1, 0), glm::vec3(0, 0, 10));
    ExpectVecNear(t.GetLocalPosition(), {1, 1, -10}, 1e-6f);
    EXPECT_FLOAT_EQ(v.LocalAngle.z, -160);
    EXPECT_NEAR(TransfromMovHelper::NormalizeAngle(t.GetLocalEulerAngles()).z, -150, 1e-3f);
    EXPECT_NEAR(rig.m_angleOffset, 10, 1e-3f);
    EXPECT_FLOAT_EQ(rig.m_delayTimer, 0.5f);
}

TEST(CameraFixedPosHelper, FollowsTheDrillsDepthOnly) {
    vintrel::test::TestWorld world;
    engine::SceneObject& drill = world->CreateObject("Drill");
    drill.GetTransform().SetPosition({5, 5, 7});
    engine::SceneObject& camera = world->CreateObject("Camera");
    camera.GetTransform().SetPosition({1, 2, 3});
    auto& helper = camera.AddComponent<Tamprig::CameraFixedPosHelper>();
    world.Step();
    ExpectVecNear(camera.GetTransform().GetPosition(), {1, 2, 3}, 0);  // nothing to follow
    helper.m_drill = drill.GetTransform();
    helper.m_offset = -10;
    world.Step();
    ExpectVecNear(camera.GetTransform().GetPosition(), {1, 2, -3}, 1e-6f);
    drill.GetTransform().SetPosition({0, 0, 9});
    world.Step();
    ExpectVecNear(camera.GetTransform().GetPosition(), {1, 2, -1}, 1e-6f);
}

}  // namespace
