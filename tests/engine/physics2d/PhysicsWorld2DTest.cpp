#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace physics2d_test {
namespace {

using engine::PhysicsWorld2D;
using engine::RigidBody2D;
using engine::Scene;

class PhysicsWorld2DTest : public PhysicsTest {};

TEST_F(PhysicsWorld2DTest, StepsAtAFixedRateOfGameTime) {
    struct Case {
        const char* name;
        float time_scale;
        float frame_time;
        int frames;
        int steps;
        int next_frame_steps;  // then one frame of 1/60 s
    };
    const Case cases[] = {
        {"one a frame at 60 fps", 1, 1.0f / 60, 60, 60, 1},
        {"two a frame at 30 fps", 1, 1.0f / 30, 30, 60, 1},
        {"one every other frame at half speed", 0.5f, 1.0f / 60, 61, 30, 1},
        {"none while paused", 0, 1.0f / 60, 60, 0, 0},
        {"a stall runs a handful and drops the rest", 1, 1.0f, 1, PhysicsWorld2D::MAX_STEPS_PER_FRAME, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vintrel::test::TestWorld fresh;
        const RigidBody2D& body = fresh->CreateObject("Body").AddComponent<RigidBody2D>();
        PhysicsWorld2D& physics = PhysicsWorld2D::Of(fresh->GetActiveScene());
        fresh->GetTime().SetTimeScale(c.time_scale);
        for (int i = 0; i < c.frames; ++i) fresh->Step(c.frame_time);
        EXPECT_EQ(physics.GetStepCount(), c.steps);
        EXPECT_EQ(body.GetPosition().y<0, c.steps> 0);
        fresh->Step(1.0f / 60);
        EXPECT_EQ(physics.GetStepCount(), c.steps + c.next_frame_steps) << "no backlog carried over";
    }
}

TEST_F(PhysicsWorld2DTest, BodiesGoAlongWithObjectsKeptAcrossSceneLoads) {
    for (const bool unload_at_once : {false, true}) {
        SCOPED_TRACE(unload_at_once ? "old scene unloaded before the next step" : "a step in between");
        vintrel::test::TestWorld fresh;
        Scene& level = fresh->AddScene("Level");
        fresh->SetActiveScene(level);
        RigidBody2D& kept = fresh->CreateObject("Kept").AddComponent<RigidBody2D>();
        kept.GetObject().AddComponent<engine::CircleCollider2D>();
        fresh->CreateObject("Bumper", &kept.GetObject()).AddComponent<engine::BoxCollider2D>();
        fresh->CreateObject("Ground", nullptr).AddComponent<engine::BoxCollider2D>(glm::vec2(10, 1));
        engine::SceneObject& crate = fresh->CreateObject("Crate");
        crate.AddComponent<RigidBody2D>();
        fresh->CreateObject("Lid", &crate).AddComponent<engine::BoxCollider2D>();
        ASSERT_EQ(PhysicsWorld2D::Of(level).GetBodyCount(), 3);

        fresh->KeepAcrossSceneLoads(kept.GetObject());
        if (unload_at_once) {
            fresh->UnloadScene(level);
        } else {
            fresh->Step();
            EXPECT_EQ(PhysicsWorld2D::Of(level).GetBodyCount(), 2);
            fresh->UnloadScene(level);
        }
        fresh->Step();
        const PhysicsWorld2D* persistent = PhysicsWorld2D::Find(fresh->GetPersistentScene());
        ASSERT_NE(persistent, nullptr);
        EXPECT_EQ(persistent->GetBodyCount(), 1);
        EXPECT_EQ(persistent->GetShapeCount(), 2) << "with the shapes of its children";
        const float before = kept.GetPosition().y;
        fresh.Step(30);
        EXPECT_LT(kept.GetPosition().y, before - 1) << "still falling in its new scene";
        EXPECT_EQ(kept.GetTransform().GetPosition().y, kept.GetPosition().y);
    }
}

}  // namespace
}  // namespace physics2d_test
