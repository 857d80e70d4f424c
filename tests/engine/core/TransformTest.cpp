#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

using engine::Transform;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Angles differ by whole turns only.
void ExpectSameAngles(const glm::vec3& actual, const glm::vec3& expected) {
    for (int i = 0; i < 3; ++i) {
        const float d = std::fmod(std::abs(actual[i] - expected[i]), 360.0f);
        EXPECT_LT(std::min(d, 360.0f - d), 1e-2f) << "component " << i << ": " << actual[i] << " vs " << expected[i];
    }
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    // z first: (1,0,0) turns to (0,1,0); then x 90 lifts it to (0,0,1); then y 90 gives (1,0,0).
    const glm::quat q = Transform::QuatFromEuler({90, 90, 90});
    ExpectNear(q * glm::vec3(1, 0, 0), {1, 0, 0});
    ExpectNear(Transform::QuatFromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Transform, EulerRoundTripsIntoZeroTo360) {
    struct Case {
        glm::vec3 in;
        glm::vec3 out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{10, 20, 30}, {10, 20, 30}},    {{-30, 0, 0}, {330, 0, 0}},   {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, 115}, {0, 0, 115}}, {{45, 400, -15}, {45, 40, 345}}, {{89, 10, 10}, {89, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const glm::vec3 back = Transform::EulerFromQuat(Transform::QuatFromEuler(c.in));
        ExpectSameAngles(back, c.out);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Straight up: the same rotation, whatever split of y and z comes back.
    const glm::quat up = Transform::QuatFromEuler({90, 30, 20});
    const glm::quat again = Transform::QuatFromEuler(Transform::EulerFromQuat(up));
    EXPECT_NEAR(std::abs(glm::dot(up, again)), 1.0f, 1e-4f);
}

class TransformTree : public ::testing::Test {
protected:
    vintrel::test::TestWorld world;
    Transform& parent = world->CreateObject("Parent").GetTransform();
    Transform& child = world->CreateObject("Child", &parent.GetObject()).GetTransform();

    void SetUp() override {
        parent.SetLocalPosition({10, 5, 0});
        parent.SetLocalEulerAngles({0, 0, 90});
        parent.SetLocalScale({2, 2, 2});
        child.SetLocalPosition({1, 0, 0});
    }
};

TEST_F(TransformTree, WorldPoseFollowsTheParentChain) {
    ExpectNear(child.GetPosition(), {10, 7, 0});
    ExpectSameAngles(child.GetEulerAngles(), {0, 0, 90});
    ExpectNear(child.GetLossyScale(), {2, 2, 2});
    child.SetPosition({0, 0, 0});
    ExpectNear(child.GetPosition(), {0, 0, 0});
    ExpectNear(child.GetLocalPosition(), {-2.5f, 5, 0});
    child.SetEulerAngles({0, 0, 100});
    ExpectSameAngles(child.GetLocalEulerAngles(), {0, 0, 10});
}

TEST_F(TransformTree, PointsRoundTripThroughLocalSpace) {
    for (const glm::vec3 p : {glm::vec3(0), glm::vec3(3, -4, 1), glm::vec3(-100, 0.5f, 7)}) {
        ExpectNear(child.TransformPoint(child.InverseTransformPoint(p)), p, 1e-3f);
        ExpectNear(parent.InverseTransformPoint(parent.TransformPoint(p)), p, 1e-3f);
    }
    ExpectNear(parent.InverseTransformPoint({10, 7, 0}), {1, 0, 0});
}

TEST_F(TransformTree, ReparentKeepsOrResetsTheWorldPose) {
    Transform& other = world->CreateObject("Other").GetTransform();
    other.SetLocalPosition({-3, 0, 0});
    other.SetLocalScale({0.5f, 0.5f, 0.5f});
    const glm::vec3 before = child.GetPosition();

    child.SetParent(&other, true);
    ExpectNear(child.GetPosition(), before);
    ExpectSameAngles(child.GetEulerAngles(), {0, 0, 90});
    ExpectNear(child.GetLossyScale(), {2, 2, 2});
    EXPECT_EQ(child.GetParent(), &other);

    child.SetParent(&parent, false);  // local values stay, world pose moves
    ExpectNear(child.GetLocalPosition(), other.InverseTransformPoint(before));
    EXPECT_EQ(&parent.GetChild(parent.GetChildCount() - 1), &child);

    child.SetParent(nullptr, true);
    EXPECT_EQ(child.GetObject().GetScene(), &world->GetActiveScene());
}

}  // namespace
