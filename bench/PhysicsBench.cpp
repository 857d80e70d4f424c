// Cost of one fixed physics step (Box2D plus the transform sync both ways) with 200 small
// dynamic bodies over a ground: while they fall and pile up, and once they have settled.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/GameWorld.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/RigidBody2D.h"

namespace {

constexpr int BODIES = 200;
constexpr int COLUMNS = 20;
// Steps from the drop until the pile is nearly still (it sleeps after about 400): the
// falling figure averages these.
constexpr int FALL_STEPS = 300;

/// A 14-unit ground between two walls, with BODIES boxes and circles (0.4 units) in a grid above it.
std::unique_ptr<engine::World> MakePile() {
    auto world = std::make_unique<engine::GameWorld>();
    world->CreateObject("Ground").AddComponent<engine::BoxCollider2D>(glm::vec2(14, 1));
    for (const float x : {-7.5f, 7.5f}) {
        engine::SceneObject& wall = world->CreateObject("Wall");
        wall.GetTransform().SetPosition({x, 5, 0});
        wall.AddComponent<engine::BoxCollider2D>(glm::vec2(1, 10));
    }
    for (int i = 0; i < BODIES; ++i) {
        engine::SceneObject& object = world->CreateObject("Body");
        const int row = i / COLUMNS;
        const int column = i % COLUMNS;
        // Odd rows shifted by half a cell so the pile doesn't stack in perfect columns.
        object.GetTransform().SetPosition({-6.0f + column * 0.6f + (row % 2) * 0.3f, 1.0f + row * 0.6f, 0});
        object.AddComponent<engine::RigidBody2D>();
        if (i % 2 == 0) object.AddComponent<engine::BoxCollider2D>(glm::vec2(0.4f, 0.4f));
        else object.AddComponent<engine::CircleCollider2D>(0.2f);
    }
    return world;
}

void Step(engine::World& world) { engine::PhysicsWorld2D::StepAll(world, engine::PhysicsWorld2D::FIXED_STEP); }

void PerStep(benchmark::State& state) {
    state.counters["s_per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PhysicsStep200BodiesFalling(benchmark::State& state) {
    auto world = MakePile();
    int steps = 0;
    for (auto _ : state) {
        if (steps == FALL_STEPS) {
            state.PauseTiming();
            world = MakePile();
            steps = 0;
            state.ResumeTiming();
        }
        Step(*world);
        ++steps;
    }
    PerStep(state);
}
BENCHMARK(BM_PhysicsStep200BodiesFalling);

void BM_PhysicsStep200BodiesResting(benchmark::State& state) {
    auto world = MakePile();
    for (int i = 0; i < 600; ++i) Step(*world);  // settled and asleep
    for (auto _ : state) Step(*world);
    PerStep(state);
}
BENCHMARK(BM_PhysicsStep200BodiesResting);

}  // namespace
