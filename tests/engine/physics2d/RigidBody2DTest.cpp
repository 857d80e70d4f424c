#include <cmath>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace physics2d_test {
namespace {

using engine::BodyType2D;
using engine::ForceMode2D;
using engine::PhysicsWorld2D;
using engine::RigidBody2D;
using engine::SceneObject;

constexpr float G = -PhysicsWorld2D::GRAVITY_Y;

class RigidBody2DTest : public PhysicsTest {};

TEST_F(RigidBody2DTest, OnlyDynamicBodiesFallUnderGravity) {
    struct Case {
        BodyType2D type;
        bool falls;
    };
    const Case cases[] = {{BodyType2D::Dynamic, true}, {BodyType2D::Kinematic, false}, {BodyType2D::Static, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RigidBody2D& body = Body("Body", {1, 5, 2}, {.bodyType = c.type});
        Seconds(1);
        EXPECT_TRUE(Near(body.GetPosition(), {1, c.falls ? 5 - 0.5f * G : 5}, 0.1f)) << "free fall for a second";
        EXPECT_TRUE(Near(body.GetVelocity(), {0, c.falls ? -G : 0}, 1e-3f));
        const glm::vec3 position = body.GetTransform().GetPosition();
        EXPECT_EQ(glm::vec2(position), body.GetPosition()) << "the transform shows the body";
        EXPECT_EQ(position.z, 2.0f) << "z is the transform's own";
        world->DestroyImmediate(body.GetObject());
    }
}

TEST_F(RigidBody2DTest, SwitchingTypeKeepsThePose) {
    RigidBody2D& body = Body("Body", {0, 2, 0}, {.bodyType = BodyType2D::Kinematic});
    body.GetTransform().SetLocalEulerAngles({0, 0, 30});
    body.SetVelocity({3, 0});
    Seconds(0.5f);
    EXPECT_TRUE(Near(body.GetPosition(), {1.5f, 2}, 1e-4f)) << "a kinematic body moves by its velocity, not gravity";

    const glm::vec3 before = body.GetTransform().GetPosition();
    body.SetKinematic(false);
    EXPECT_EQ(body.GetBodyType(), BodyType2D::Dynamic);
    EXPECT_EQ(body.GetPosition(), glm::vec2(before));
    EXPECT_NEAR(body.GetRotation(), 30, 1e-3);
    EXPECT_TRUE(Near(body.GetVelocity(), {3, 0}, 1e-5f)) << "velocity kept";
    world.Step();
    EXPECT_NEAR(body.GetTransform().GetPosition().x, before.x + 3.0f / 60, 1e-4);
    EXPECT_LT(body.GetVelocity().y, 0) << "falls now";
    EXPECT_NEAR(body.GetTransform().GetEulerAngles().z, 30, 1e-3);

    body.SetKinematic(true);
    const glm::vec2 held = body.GetPosition();
    EXPECT_EQ(body.GetVelocity(), glm::vec2(0)) << "from now on code moves it";
    Seconds(0.5f);
    EXPECT_EQ(body.GetPosition(), held);
}

TEST_F(RigidBody2DTest, ForcesChangeVelocityByForceOverMass) {
    struct Case {
        const char* name;
        ForceMode2D mode;
        float mass;
        glm::vec2 force;
        int frames;  // frames the force is added on, each before a step
        glm::vec2 velocity;
    };
    const Case cases[] = {
        {"impulse", ForceMode2D::Impulse, 1, {3, 0}, 1, {3, 0}},
        {"impulse on a heavy body", ForceMode2D::Impulse, 2.5f, {0, 5}, 1, {0, 2}},
        {"impulses add up", ForceMode2D::Impulse, 2, {1, -1}, 3, {1.5f, -1.5f}},
        {"force for half a second", ForceMode2D::Force, 2, {4, 0}, 30, {1, 0}},
        {"force for one step", ForceMode2D::Force, 0.5f, {0, -6}, 1, {0, -0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody2D& body = Body("Body", {}, {.mass = c.mass, .gravityScale = 0});
        for (int i = 0; i < c.frames; ++i) {
            const glm::vec2 before = body.GetVelocity();
            body.AddForce(c.force, c.mode);
            const glm::vec2 at_once = c.mode == ForceMode2D::Impulse ? before + c.force / c.mass : before;
            EXPECT_TRUE(Near(body.GetVelocity(), at_once, 1e-5f)) << "an impulse acts at once, a force in the step";
            world.Step();
        }
        world.Step(10);
        EXPECT_TRUE(Near(body.GetVelocity(), c.velocity, 1e-4f)) << "and a force lasts one step";
        world->DestroyImmediate(body.GetObject());
    }
}

TEST_F(RigidBody2DTest, OffCentreImpulsesAndTorquesTurnTheBody) {
    RigidBody2D& body = Body("Body", {}, {.mass = 2, .gravityScale = 0});
    body.GetObject().AddComponent<engine::BoxCollider2D>(glm::vec2(1, 1));
    const float inertia = 2.0f * (1 + 1) / 12;  // a square's, m (w² + h²) / 12

    body.AddForceAtPosition({1, 0}, {0, 0.5f}, ForceMode2D::Impulse);
    EXPECT_TRUE(Near(body.GetVelocity(), {0.5f, 0}, 1e-5f));
    EXPECT_NEAR(body.GetAngularVelocity(), glm::degrees(-0.5f / inertia), 1e-3) << "pushed above the centre: clockwise";

    body.AddTorque(1, ForceMode2D::Impulse);
    EXPECT_NEAR(body.GetAngularVelocity(), glm::degrees(0.5f / inertia), 1e-3);
}

TEST_F(RigidBody2DTest, AngularVelocityTurnsTheTransform) {
    struct Case {
        const char* name;
        float parent_angle;
        float degrees_per_second;
        float seconds;
        float world_angle;
        float local_angle;
    };
    const Case cases[] = {
        {"quarter turn", 0, 90, 1, 90, 90},
        {"clockwise", 0, -45, 2, 270, 270},
        {"under a turned parent", 30, 90, 0.5f, 75, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = Object("Parent");
        parent.GetTransform().SetLocalEulerAngles({0, 0, c.parent_angle});
        RigidBody2D& body = Body("Body", {}, {.gravityScale = 0}, &parent);
        body.SetAngularVelocity(c.degrees_per_second);
        Seconds(c.seconds);
        EXPECT_FLOAT_EQ(body.GetAngularVelocity(), c.degrees_per_second);
        EXPECT_NEAR(body.GetTransform().GetEulerAngles().z, c.world_angle, 1e-2);
        EXPECT_NEAR(body.GetTransform().GetLocalEulerAngles().z, c.local_angle, 1e-2);
        world->DestroyImmediate(parent);
    }
}

TEST_F(RigidBody2DTest, TransformsMovedByCodeMoveTheirBodies) {
    // A kinematic arm on a rig that code moves and turns, the arm turning on its own as well.
    SceneObject& rig = Object("Rig");
    RigidBody2D& arm = Body("Arm", {1, 0, 0.5f}, {.bodyType = BodyType2D::Kinematic}, &rig);
    for (int frame = 1; frame <= 20; ++frame) {
        rig.GetTransform().SetPosition({0.1f * frame, -0.05f * frame, 0});
        rig.GetTransform().SetLocalEulerAngles({0, 0, 2.0f * frame});
        arm.GetTransform().SetLocalEulerAngles({0, 0, 3.0f * frame});
        world.Step();
        EXPECT_TRUE(Near(arm.GetPosition(), glm::vec2(arm.GetTransform().GetPosition()), 1e-5f)) << frame;
        EXPECT_NEAR(arm.GetRotation(), 5.0f * frame, 1e-3) << frame;
    }
    EXPECT_EQ(arm.GetTransform().GetLocalPosition(), glm::vec3(1, 0, 0.5f)) << "the write-back leaves a code-driven pose alone";

    // A dynamic body put somewhere else carries on from there.
    RigidBody2D& ball = Body("Ball", {0, 10, 0});
    Seconds(0.5f);
    ball.GetTransform().SetPosition({5, 20, 0});
    world.Step();
    EXPECT_NEAR(ball.GetPosition().x, 5, 1e-5);
    EXPECT_NEAR(ball.GetPosition().y, 20 - (0.5f * G + G / 60) / 60, 1e-3) << "its velocity kept";
}

TEST_F(RigidBody2DTest, BodiesLeaveTheWorldWithTheirObjectsAndComeBackWhereTheTransformIs) {
    struct Parts {
        engine::World& world;
        SceneObject& parent;
        SceneObject& object;
        RigidBody2D& body;
    };
    struct Case {
        const char* name;
        std::function<void(Parts&)> leave;
        std::function<void(Parts&)> back;  // none: gone for good
    };
    const Case cases[] = {
        {"component disabled", [](Parts& p) { p.body.SetEnabled(false); }, [](Parts& p) { p.body.SetEnabled(true); }},
        {"object deactivated", [](Parts& p) { p.object.SetActive(false); }, [](Parts& p) { p.object.SetActive(true); }},
        {"ancestor deactivated", [](Parts& p) { p.parent.SetActive(false); }, [](Parts& p) { p.parent.SetActive(true); }},
        {"object destroyed", [](Parts& p) { p.world.Destroy(p.object); }, nullptr},
        {"ancestor destroyed", [](Parts& p) { p.world.Destroy(p.parent); }, nullptr},
        {"component destroyed", [](Parts& p) { p.world.Destroy(p.body); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = Object("Parent");
        RigidBody2D& body = Body("Body", {}, {.gravityScale = 0}, &parent);
        body.SetVelocity({1, 0});
        world.Step();
        ASSERT_EQ(Physics().GetBodyCount(), 1);
        Parts parts{*world, parent, body.GetObject(), body};
        const engine::Ref<SceneObject> parent_ref(parent);

        c.leave(parts);
        world.Step();
        EXPECT_EQ(Physics().GetBodyCount(), 0);
        if (c.back) {
            EXPECT_FALSE(body.IsSimulated());
            body.GetTransform().SetPosition({3, 4, 0});
            c.back(parts);
            EXPECT_EQ(Physics().GetBodyCount(), 1);
            EXPECT_EQ(body.GetPosition(), glm::vec2(3, 4));
            EXPECT_TRUE(Near(body.GetVelocity(), {1, 0}, 1e-6f)) << "velocity kept";
            world.Step();
            EXPECT_NEAR(body.GetTransform().GetPosition().x, 3 + 1.0f / 60, 1e-5);
        }
        if (parent_ref) world->DestroyImmediate(*parent_ref);
    }
}

TEST_F(RigidBody2DTest, PrefabFieldsTakeEffect) {
    const auto prefab_load = engine::Resources::Of(*world).LoadPrefab("Prefabs/Physics2D/Crate");
    ASSERT_TRUE(prefab_load.Ok()) << prefab_load.Error();
    SceneObject* prefab = prefab_load.Value();
    EXPECT_EQ(PhysicsWorld2D::Find(world->GetActiveScene()), nullptr) << "templates are never simulated";

    SceneObject& crate = world->Instantiate(*prefab);
    RigidBody2D& body = *crate.GetComponent<RigidBody2D>();
    EXPECT_EQ(body.GetBodyType(), BodyType2D::Kinematic);
    EXPECT_EQ(body.m_drag, 0.25f);
    EXPECT_EQ(body.m_angularDrag, 0.75f);
    const auto& box = *crate.GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(box.m_size, glm::vec2(2, 1));
    EXPECT_EQ(box.m_offset, glm::vec2(0, 0.5f));
    EXPECT_EQ(box.m_density, 3.0f);
    EXPECT_EQ(box.m_friction, 0.1f);
    EXPECT_EQ(box.m_bounciness, 0.6f);
    EXPECT_TRUE(box.m_isTrigger);
    EXPECT_EQ(Physics().GetBodyCount(), 1) << "the box and the wheel sit on the crate's body";
    EXPECT_EQ(Physics().GetShapeCount(), 2) << "the concave shard is left out";
    EXPECT_THAT(world.LogLines(),
                testing::Contains(testing::AllOf(testing::HasSubstr("Crate/Shard"), testing::HasSubstr("not convex"))));
    EXPECT_EQ(body.GetPosition(), glm::vec2(2, 3));
    EXPECT_NEAR(body.GetRotation(), 90, 1e-3);

    Seconds(0.5f);
    EXPECT_EQ(body.GetPosition(), glm::vec2(2, 3)) << "kinematic";
    body.SetKinematic(false);
    EXPECT_FLOAT_EQ(body.GetSimulatedMass(), 2) << "the given mass, whatever the densities";
    body.AddTorque(1, ForceMode2D::Impulse);
    EXPECT_EQ(body.GetAngularVelocity(), 0) << "fixed rotation";
    Seconds(1);
    // Half gravity against a drag of 0.25/s: v = (g / 2) / drag * (1 - e^(-drag t)).
    EXPECT_NEAR(body.GetVelocity().y, -(0.5f * G / 0.25f) * (1 - std::exp(-0.25f)), 0.05f);
}

}  // namespace
}  // namespace physics2d_test
