#include "src/game/TamprigHandler.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/render/ParticleSystem.h"
#include "src/game/LevelEntity.h"
#include "src/game/PileEntity.h"
#include "src/game/TransfromMovHelper.h"
#include "src/presentation/CombineEffect.h"
#include "src/presentation/TamprigPushAnimation.h"
#include "tests/support/TestWorld.h"

namespace tamprig_handler_test {

using Tamprig::PileEntity;
using Tamprig::TamprigHandler;

constexpr glm::vec3 WORK_ROTATION{0.0f, 0.0f, -90.0f};

glm::vec3 Normalized(const glm::vec3& angles) { return Tamprig::TransfromMovHelper::NormalizeAngle(angles); }

// A level of two upright piles with their seats 1.5 above the root, and the machine at
// (-5, 1.5) with its holder, its body (at rest 0.2, 0.3 from the machine) and a push animation.
class MachineTest : public ::testing::Test {
protected:
    MachineTest() {
        engine::SceneObject& level_object = world->CreateObject("Level1");
        level = &level_object.AddComponent<Tamprig::LevelEntity>();
        pile0 = &MakePile("Pile0", {0.0f, 0.0f, 0.0f}, &level_object);
        pile1 = &MakePile("Pile1", {6.0f, 0.0f, 0.0f}, &level_object);
        level->m_piles = {pile0, pile1};

        engine::SceneObject& machine_object = world->CreateObject("Machine");
        machine_object.GetTransform().SetPosition({-5.0f, 1.5f, 0.0f});
        machine = &machine_object.AddComponent<TamprigHandler>();
        machine->m_holder.Reset(&world->CreateObject("Holder", &machine_object).GetTransform());
        engine::SceneObject& body_object = world->CreateObject("Body", &machine_object);
        body_object.GetTransform().SetLocalPosition({0.2f, 0.3f, 0.0f});
        body = &body_object.AddComponent<engine::RigidBody2D>();
        machine->m_rgBody.Reset(body);
        engine::SceneObject& top = world->CreateObject("Top", &machine_object);
        auto& push = top.AddComponent<Tamprig::TamprigPushAnimation>();
        push.SetEnabled(false);
        machine->m_topAnim.Reset(&push);
        machine->SetUp();
    }

    PileEntity& MakePile(const std::string& name, glm::vec3 position, engine::SceneObject* parent) {
        engine::SceneObject& root = world->CreateObject(name, parent);
        root.GetTransform().SetLocalPosition(position);
        engine::SceneObject& holder = world->CreateObject("Holder", &root);
        engine::SceneObject& seat = world->CreateObject("Seat", &holder);
        seat.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        auto& pile = root.AddComponent<PileEntity>();
        pile.m_holder.Reset(&holder.GetTransform());
        pile.m_tamprigMarker.Reset(&seat.GetTransform());
        pile.SetUp(0);
        return pile;
    }

    // The pile of every "machine_arrived" so far.
    std::vector<int> Arrivals() {
        std::vector<int> out;
        for (const auto& line : world->GetTrace().Lines())
            if (line["event"] == "machine_arrived") out.push_back(line["pile"].get<int>());
        return out;
    }

    glm::vec3 MachinePos() const { return machine->GetTransform().GetPosition(); }
    float BodyPose() const { return Normalized(body->GetTransform().GetLocalEulerAngles()).z; }
    float HolderTilt() const { return machine->m_holder->GetLocalEulerAngles().z; }
    std::size_t Routines() { return world->GetRoutines().CountFor(*machine); }

    // Steps until `done` holds, at most `limit` frames; false if it never did.
    bool StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.Step();
        }
        return done();
    }

    void Seat(PileEntity& pile) {
        machine->GetObject().SetActive(true);
        machine->SetTarget(&pile, true);
    }

    vintrel::test::TestWorld world;
    Tamprig::LevelEntity* level = nullptr;
    PileEntity* pile0 = nullptr;
    PileEntity* pile1 = nullptr;
    TamprigHandler* machine = nullptr;
    engine::RigidBody2D* body = nullptr;
};

TEST_F(MachineTest, TravelsLeaningForwardAndReportsArrivalOnce) {
    EXPECT_TRUE(body->IsKinematic());
    machine->SetTarget(pile1, false);
    EXPECT_FALSE(machine->CanStart());
    EXPECT_NEAR(machine->m_moveDistance, 11.0f, 1e-5f);

    float most_lean = 0.0f;
    ASSERT_TRUE(StepUntil([&] {
        most_lean = std::max(most_lean, HolderTilt());
        return machine->CanStart();
    }));
    EXPECT_GT(most_lean, 15.0f);
    EXPECT_LE(glm::distance(MachinePos(), pile1->GetHeadPos()), 0.1f);
    EXPECT_LE(glm::length(Normalized(machine->GetTransform().GetEulerAngles()) - WORK_ROTATION), 2.5f);
    EXPECT_EQ(Arrivals(), std::vector<int>{1});

    world.Step(60);
    EXPECT_EQ(MachinePos(), pile1->GetHeadPos()) << "seated on the seat";
    EXPECT_LT(HolderTilt(), 1.0f);
    EXPECT_NEAR(BodyPose(), 90.0f, 0.5f);
    EXPECT_EQ(Arrivals(), std::vector<int>{1}) << "once per target";

    // A snap counts as arriving at once; a pile outside any level is reported as -1.
    engine::SceneObject& loose = world->CreateObject("Loose");
    machine->SetTarget(&MakePile("Stray", {20.0f, 0.0f, 0.0f}, &loose), true);
    EXPECT_TRUE(machine->CanStart());
    EXPECT_EQ(Arrivals(), (std::vector<int>{1, -1}));
}

TEST_F(MachineTest, ArrivalNeedsBothPositionAndRotation) {
    struct Case {
        float distance_off;
        float degrees_off;
        bool arrived;
    };
    const Case cases[] = {
        {0.0f, 10.0f, false},  // on the seat but still turned
        {1.0f, 0.0f, false},   // turned right but away from the seat
        {0.05f, 1.0f, true},
        {0.0f, 0.0f, true},
    };
    world.Step();
    for (const Case& c : cases) {
        machine->m_posVel = glm::vec3(0.0f);
        machine->m_angleVel = glm::vec3(0.0f);
        machine->GetTransform().SetPosition(pile0->GetHeadPos() + glm::vec3(c.distance_off, 0.0f, 0.0f));
        machine->GetTransform().SetEulerAngles(WORK_ROTATION + glm::vec3(0.0f, 0.0f, c.degrees_off));
        machine->SetTarget(pile0, false);
        world.Step();
        EXPECT_EQ(machine->CanStart(), c.arrived) << c.distance_off << " away, " << c.degrees_off << " degrees off";
        EXPECT_EQ(machine->IsMoving(), !c.arrived);
    }
}

TEST_F(MachineTest, StartingOnTheSeatDoesNotLean) {
    machine->GetTransform().SetPosition(pile0->GetHeadPos());
    machine->GetTransform().SetEulerAngles(WORK_ROTATION + glm::vec3(0.0f, 0.0f, 30.0f));
    machine->m_holder->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    world.Step();
    machine->SetTarget(pile0, false);
    EXPECT_LT(machine->m_moveDistance, 0.01f);
    world.Step();
    ASSERT_TRUE(machine->IsMoving());
    // Relaxes toward 0 at rate 5 instead of leaning toward 45.
    EXPECT_NEAR(HolderTilt(), 30.0f * (1.0f - 5.0f / 60.0f), 1e-3f);
}

TEST_F(MachineTest, WaitsWhileThePileSlidesIn) {
    pile1->m_hideWhenStart = true;
    pile1->SetUp(1);
    world.Step();
    pile1->StartMoveIn();
    machine->SetTarget(pile1, false);
    const glm::vec3 start = MachinePos();
    world.Step();
    EXPECT_EQ(MachinePos(), start);
    EXPECT_NEAR(BodyPose(), 9.0f, 1e-3f) << "the pose eases meanwhile";

    ASSERT_TRUE(StepUntil([&] { return pile1->CanStart(); }));
    world.Step();
    EXPECT_NE(MachinePos(), start);
    EXPECT_TRUE(StepUntil([&] { return machine->CanStart(); }));
}

TEST_F(MachineTest, WinBacksOffThenDrivesTenToTheRightAndDeactivates) {
    Seat(*pile0);
    const glm::vec3 seat = MachinePos();
    machine->Win();
    EXPECT_FALSE(machine->CanStart());
    world.Step(6);
    EXPECT_EQ(MachinePos(), seat) << "waits 0.2 s first";

    float leftmost = seat.x;
    glm::vec3 last = seat;
    ASSERT_TRUE(StepUntil([&] {
        last = MachinePos();
        leftmost = std::min(leftmost, last.x);
        return !machine->GetObject().IsActiveSelf();
    }));
    EXPECT_LT(leftmost, seat.x - 0.1f);
    EXPECT_NEAR(last.x, seat.x + 10.0f, 0.1f);
    EXPECT_EQ(last.y, seat.y);
}

TEST_F(MachineTest, FailedDriveTipsBackAndDriveDoneLeansBack) {
    struct Case {
        const char* ending;
        std::function<void(TamprigHandler&)> start;
        float pose;
    };
    const Case cases[] = {
        {"Lose(Failed)", [](TamprigHandler& m) { m.Lose(PileEntity::Result::Failed); }, 145.0f},
        {"DriveDone", [](TamprigHandler& m) { m.DriveDone(); }, 115.0f},
    };
    for (const Case& c : cases) {
        Seat(*pile0);
        world.Step(60);
        ASSERT_NEAR(BodyPose(), 90.0f, 0.5f);
        c.start(*machine);
        EXPECT_FALSE(machine->CanStart()) << c.ending;
        ASSERT_TRUE(StepUntil([&] { return Routines() == 0; }, 120)) << c.ending;
        EXPECT_NEAR(BodyPose(), c.pose, 1e-3f) << c.ending;
        world.Step(30);
        EXPECT_NEAR(BodyPose(), c.pose, 1e-3f) << c.ending << " is held";
        EXPECT_TRUE(machine->GetObject().IsActiveSelf());
        EXPECT_TRUE(body->IsKinematic());
    }
}

TEST_F(MachineTest, OverFlingsTheBodyAndDeactivatesOnceItFellBelowMinusTen) {
    Seat(*pile0);
    world.Step();
    machine->Lose(PileEntity::Result::Over);
    EXPECT_EQ(body->GetBodyType(), engine::BodyType2D::Dynamic);
    const float spin = std::abs(body->GetAngularVelocity());
    EXPECT_GE(spin, 450.0f);
    EXPECT_LE(spin, 510.0f);

    world.Step();
    EXPECT_GT(body->GetVelocity().y, 5.0f) << "thrown upward";
    bool fell_out = false;
    for (int frame = 0; frame < 1200 && !fell_out; ++frame) {
        world.Step();
        const float y = body->GetTransform().GetPosition().y;
        fell_out = !machine->GetObject().IsActiveSelf();
        if (fell_out) EXPECT_LE(y, -10.0f);
        else ASSERT_GT(y, -10.0f) << "still active below -10";
    }
    EXPECT_TRUE(fell_out);

    // Revive: back on the seat, the body kinematic at its rest place, easing back to work.
    Seat(*pile0);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->GetTransform().GetLocalPosition(), machine->m_rbOrgPos);
    EXPECT_EQ(machine->m_rbOrgPos, glm::vec3(0.2f, 0.3f, 0.0f));
    EXPECT_TRUE(machine->CanStart());
    world.Step(60);
    EXPECT_NEAR(BodyPose(), 90.0f, 0.5f);
    EXPECT_EQ(MachinePos(), pile0->GetHeadPos());
}

TEST_F(MachineTest, ANewTargetStopsTheRunningEnding) {
    struct Case {
        const char* ending;
        std::function<void(TamprigHandler&)> start;
    };
    const Case cases[] = {
        {"Win", [](TamprigHandler& m) { m.Win(); }},
        {"Lose(Failed)", [](TamprigHandler& m) { m.Lose(PileEntity::Result::Failed); }},
        {"Lose(Over)", [](TamprigHandler& m) { m.Lose(PileEntity::Result::Over); }},
        {"DriveDone", [](TamprigHandler& m) { m.DriveDone(); }},
    };
    for (const Case& c : cases) {
        Seat(*pile0);
        world.Step();
        c.start(*machine);
        world.Step(3);
        ASSERT_EQ(Routines(), 1u) << c.ending;
        Seat(*pile0);
        EXPECT_EQ(Routines(), 0u) << c.ending;
        world.Step(120);
        EXPECT_TRUE(machine->GetObject().IsActiveSelf()) << c.ending;
        EXPECT_EQ(MachinePos(), pile0->GetHeadPos()) << c.ending;
        EXPECT_NEAR(BodyPose(), 90.0f, 0.5f) << c.ending;
        EXPECT_TRUE(machine->CanStart()) << c.ending;
    }
}

TEST_F(MachineTest, FinishDrillEffectPlaysAtTheTargetPile) {
    engine::SceneObject& fx = world->CreateObject("FinishDrill");
    fx.SetActive(false);
    auto& system = fx.AddComponent<engine::ParticleSystem>();
    system.m_playOnAwake = false;
    auto& effect = fx.AddComponent<Tamprig::CombineEffect>();
    effect.m_particles.emplace_back(&system);
    machine->m_finishDrillEffect.Reset(&effect);

    machine->PlayScrewedSussessEffect();
    EXPECT_FALSE(fx.IsActiveSelf()) << "no target, no effect";

    Seat(*pile1);
    machine->PlayScrewedSussessEffect();
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(fx.GetTransform().GetPosition(), pile1->GetTransform().GetPosition());
}

}  // namespace tamprig_handler_test
