// Cost of one particle system update with 1000 live particles. Goal: under 20 us.
#include <benchmark/benchmark.h>

#include "engine/app/GameWorld.h"
#include "engine/render/ParticleSystem.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// A full system with every per-particle module on: gravity, colour and size over lifetime.
engine::ParticleSystem& MakeFullSystem(engine::World& world, engine::MinMaxFloat lifetime) {
    engine::SceneObject& object = world.CreateObject("Sparks");
    object.SetActive(false);
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.m_maxParticles = 1000;
    system.m_startLifetime = lifetime;
    system.m_startSpeed = {1, 3};
    system.m_startSize = {0.1f, 0.3f};
    system.m_gravityModifier = 0.2f;
    system.m_simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    system.m_shape.m_type = engine::ParticleShapeType::Cone;
    system.m_rateOverTime = 3000;  // more than the deaths of a frame: stays at the cap
    system.m_colorOverLifetime = engine::ColorGradient({{0, glm::vec4(1)}, {0.5f, {1, 0.8f, 0.2f, 1}}, {1, {1, 0, 0, 0}}});
    system.m_sizeOverLifetime = engine::FloatCurve({{0, 0.5f}, {0.3f, 1}, {1, 0}});
    object.SetActive(true);
    system.Play();
    system.Emit(1000);
    return system;
}

void Measure(benchmark::State& state, engine::ParticleSystem& system) {
    for (auto _ : state) {
        system.Simulate(FRAME);
        benchmark::DoNotOptimize(system.GetParticles().data());
    }
    if (system.GetParticleCount() != 1000) state.SkipWithError("the system did not stay at 1000 live particles");
    state.counters["particles"] = static_cast<double>(system.GetParticleCount());
    state.counters["s_per_particle"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Nobody dies: the pure move, colour and size pass.
void BM_ParticleUpdate1000Live(benchmark::State& state) {
    engine::GameWorld world;
    Measure(state, MakeFullSystem(world, 1e7f));
}
BENCHMARK(BM_ParticleUpdate1000Live);

// Lives of 1 to 2 s: every frame some die and the looping emission refills them.
void BM_ParticleUpdate1000LiveWithTurnover(benchmark::State& state) {
    engine::GameWorld world;
    Measure(state, MakeFullSystem(world, {1, 2}));
}
BENCHMARK(BM_ParticleUpdate1000LiveWithTurnover);

}  // namespace
