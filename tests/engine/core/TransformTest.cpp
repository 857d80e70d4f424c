#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <functional>

#include "engine/core/World.h"
#include "engine/core/internal/WorldInternals.h"
#include "engine/ui/RectTransform.h"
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

// The cached world matrices after each change of a pose or of the tree, against the product of
// the local matrices up the chain computed afresh. Every matrix is read before each change, so a
// stale cache anywhere below the change shows.
class CachedWorldPose : public ::testing::Test {
protected:
    vintrel::test::TestWorld world;
    engine::SceneObject& root = world->CreateObject("Root");
    engine::SceneObject& middle = world->CreateObject("Middle", &root);
    engine::SceneObject& leaf = world->CreateObject("Leaf", &middle);
    engine::SceneObject& other = world->CreateObject("Other");
    engine::SceneObject& otherChild = world->CreateObject("OtherChild", &other);

    void SetUp() override {
        root.GetTransform().SetLocalPosition({10, 5, 0});
        root.GetTransform().SetLocalEulerAngles({0, 0, 30});
        middle.GetTransform().SetLocalPosition({2, 0, 1});
        middle.GetTransform().SetLocalScale({2, 1, 1});
        leaf.GetTransform().SetLocalPosition({0, 3, 0});
        other.GetTransform().SetLocalPosition({-4, 1, 0});
        other.GetTransform().SetLocalEulerAngles({0, 0, -45});
        otherChild.GetTransform().SetLocalPosition({1, 1, 0});
    }

    // From the local position, rotation and scale alone, through no cache.
    static glm::mat4 Fresh(const Transform& t) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.GetLocalPosition()) * glm::mat4_cast(t.GetLocalRotation()) *
                                glm::scale(glm::mat4(1.0f), t.GetLocalScale());
        const Transform* parent = t.GetParent();
        return parent ? Fresh(*parent) * local : local;
    }

    static glm::quat FreshRotation(const Transform& t) {
        const Transform* parent = t.GetParent();
        return parent ? FreshRotation(*parent) * t.GetLocalRotation() : t.GetLocalRotation();
    }

    void ExpectAllFresh() {
        for (const engine::Transform* t : world->FindObjectsOfType<Transform>(true)) {
            SCOPED_TRACE(t->GetObject().GetPath());
            const glm::mat4 cached = t->WorldMatrix();
            const glm::mat4 fresh = Fresh(*t);
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) EXPECT_NEAR(cached[c][r], fresh[c][r], 1e-4f) << "column " << c << ", row " << r;
            EXPECT_NEAR(std::abs(glm::dot(t->GetRotation(), FreshRotation(*t))), 1.0f, 1e-5f);
        }
    }
};

TEST_F(CachedWorldPose, FollowsEveryChangeOfAPoseOrOfTheTree) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    Transform& r = root.GetTransform();
    Transform& m = middle.GetTransform();
    Transform& l = leaf.GetTransform();
    Transform& o = other.GetTransform();
    const Case cases[] = {
        {"root moved",
         [&] {
             r.SetLocalPosition({1, 2, 3});
         }},
        {"root moved twice",
         [&] {
             r.Translate({1, 0, 0});
             r.Translate({0, 1, 0});
         }},
        {"middle turned",
         [&] {
             m.SetLocalEulerAngles({0, 0, 75});
         }},
        {"middle scaled",
         [&] {
             m.SetLocalScale({0.5f, 3, 1});
         }},
        {"leaf placed in world space",
         [&] {
             l.SetPosition({7, 7, 0});
         }},
        {"root turned after its leaf was read",
         [&] {
             r.Rotate({0, 0, 10});
         }},
        {"leaf under another parent, world pose kept", [&] { l.SetParent(&o, true); }},
        {"leaf under its old parent, local pose kept", [&] { l.SetParent(&m, false); }},
        {"middle to the scene root", [&] { m.SetParent(nullptr, false); }},
        {"middle back under the root", [&] { m.SetParent(&r, false); }},
        {"other under the leaf", [&] { o.SetParent(&l, false); }},
        {"the leaf's new child moved through its parent",
         [&] {
             m.SetLocalPosition({-1, 0, 0});
         }},
        {"root kept across scene loads", [&] { world->KeepAcrossSceneLoads(root); }},
        {"middle's transform replaced by a rectangle", [&] { middle.AddComponent<engine::RectTransform>(); }},
        {"the rectangle moved",
         [&] {
             middle.GetTransform().SetLocalPosition({5, 0, 0});
         }},
        {"a copy of the middle under the root", [&] { world->Instantiate(middle, &root); }},
        {"copies moved through the root",
         [&] {
             r.SetLocalScale({2, 2, 2});
         }},
        {"a detached copy read on its own, then hung under other",
         [&] {
             auto copy = engine::WorldInternals::CloneTree(*world, middle, false);
             copy->GetChild(0).GetTransform().WorldMatrix();
             engine::WorldInternals::AttachChild(*world, std::move(copy), other);
         }},
    };
    ExpectAllFresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        ExpectAllFresh();
    }
}

TEST_F(CachedWorldPose, KeepsItsStampUntilSomethingAboveMoves) {
    const Transform& l = leaf.GetTransform();
    l.WorldMatrix();
    const std::uint64_t stamp = l.GetWorldStamp();
    other.GetTransform().SetLocalPosition({9, 9, 0});
    l.WorldMatrix();
    EXPECT_EQ(l.GetWorldStamp(), stamp) << "a move elsewhere left the leaf's matrix as it was";
    root.GetTransform().SetLocalPosition({0, 0, 0});
    l.WorldMatrix();
    EXPECT_NE(l.GetWorldStamp(), stamp);
}

bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A transform remembers its last angle conversion each way. Two objects under one parent get
// the same turns, one through the transform's angle setters, the other through the plain
// conversions; after each step, made on from the last, their rotations and every angle read
// back are the same to the bit.
TEST_F(TransformTree, RememberedAngleConversionsAnswerAsFreshOnes) {
    Transform& fresh = world->CreateObject("Fresh", &parent.GetObject()).GetTransform();
    struct Step {
        const char* name;
        std::function<void(Transform&)> remembered;
        std::function<void(Transform&)> plain;
    };
    auto local = [](glm::vec3 e) {
        return Step{"", [e](Transform& t) { t.SetLocalEulerAngles(e); },
                    [e](Transform& t) { t.SetLocalRotation(Transform::QuatFromEuler(e)); }};
    };
    auto world_angles = [](glm::vec3 e) {
        return Step{"", [e](Transform& t) { t.SetEulerAngles(e); },
                    [e](Transform& t) { t.SetRotation(Transform::QuatFromEuler(e)); }};
    };
    auto named = [](const char* name, Step step) {
        step.name = name;
        return step;
    };
    auto both = [](std::function<void(Transform&)> change) { return Step{"", change, change}; };
    const Step steps[] = {
        named("local angles", local({10, 20, 30})),
        named("the same local angles again", local({10, 20, 30})),
        named("no turn", local({0, 0, 0})),
        named("a rotation set without angles",
              both([](Transform& t) { t.SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 0, 1))); })),
        named("turned about its own axes", {"",
                                            [](Transform& t) {
                                                t.Rotate({0, 0, 5});
                                            },
                                            [](Transform& t) {
                                                t.SetLocalRotation(t.GetLocalRotation() * Transform::QuatFromEuler({0, 0, 5}));
                                            }}),
        named("world angles", world_angles({0, 0, 90})),
        named("the parent turned under the same world angles", both([this](Transform&) {
                  parent.SetLocalEulerAngles({0, 0, 45});
              })),
        named("the same world angles again", world_angles({0, 0, 90})),
        named("straight up", local({90, 0, 0})),
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.remembered(child);
        step.plain(fresh);
        EXPECT_TRUE(SameBits(child.GetLocalRotation(), fresh.GetLocalRotation()));
        EXPECT_TRUE(SameBits(child.GetLocalEulerAngles(), Transform::EulerFromQuat(fresh.GetLocalRotation())));
        EXPECT_TRUE(SameBits(child.GetEulerAngles(), Transform::EulerFromQuat(fresh.GetRotation())));
        EXPECT_TRUE(SameBits(child.GetLocalEulerAngles(), Transform::EulerFromQuat(child.GetLocalRotation()))) << "read twice";
    }
}

}  // namespace
