// Costs of the frame loop, prefab copies and routines. Goals: under 30 ns per component
// call, under 200 us for a 100-object prefab copy, under 50 ns per resumed routine.
#include <benchmark/benchmark.h>

#include "engine/app/GameWorld.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/internal/WorldInternals.h"

namespace {

class Spinner : public engine::Component {
public:
    float m_speed = 1;
    float m_angle = 0;
    glm::vec3 m_axis{0, 0, 1};
    engine::Ref<engine::SceneObject> m_target;
    VINTREL_FIELDS(Spinner, m_speed, m_angle, m_axis, m_target)

protected:
    void OnUpdate() override { m_angle += m_speed * GetWorld().GetTime().DeltaTime(); }
};

void PerItem(benchmark::State& state, double items_per_iteration, const char* name) {
    state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * items_per_iteration,
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameWith1000UpdatingComponents(benchmark::State& state) {
    engine::GameWorld world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("Spinner").AddComponent<Spinner>();
    world.Step();  // start hooks and the update list
    for (auto _ : state) world.Step();
    PerItem(state, 1000, "s_per_component");
}
BENCHMARK(BM_FrameWith1000UpdatingComponents);

void BM_Instantiate100ObjectPrefab(benchmark::State& state) {
    engine::GameWorld world;
    auto prefab = engine::WorldInternals::CreateTemplate(world, "Prefab");
    prefab->AddComponent<Spinner>();
    engine::SceneObject* parent = prefab.get();
    for (int i = 1; i < 100; ++i) {
        engine::SceneObject& child = world.CreateObject("Child" + std::to_string(i), i % 10 == 0 ? prefab.get() : parent);
        child.AddComponent<Spinner>().m_target = &*prefab;
        parent = i % 10 == 0 ? &child : parent;
    }
    for (auto _ : state) {
        engine::SceneObject& copy = world.Instantiate(*prefab);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        world.DestroyImmediate(copy);
        world.Step();  // frees the destroyed copy
        state.ResumeTiming();
    }
    PerItem(state, 1, "s_per_prefab");
}
BENCHMARK(BM_Instantiate100ObjectPrefab);

engine::Routine WaitForever() {
    for (;;) co_await engine::NextFrame{};
}

void BM_Resume1000WaitingRoutines(benchmark::State& state) {
    engine::GameWorld world;
    engine::Component& owner = world.CreateObject("Owner").AddComponent<Spinner>();
    for (int i = 0; i < 1000; ++i) owner.StartRoutine(WaitForever());
    world.Step();
    // The whole frame is counted, so the figure is an upper bound per resume.
    for (auto _ : state) world.Step();
    PerItem(state, 1000, "s_per_resume");
}
BENCHMARK(BM_Resume1000WaitingRoutines);

}  // namespace

VINTREL_COMPONENT(Spinner)
