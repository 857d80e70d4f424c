// Spawns from a warm object pool against copying the template each time. Goal: a spawn and
// return from a warm pool makes no heap allocation (allocs_per_spawn = 0). Its own binary,
// because it counts allocations by replacing the global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/app/GameWorld.h"
#include "engine/core/Transform.h"
#include "engine/core/internal/WorldInternals.h"
#include "engine/render/SpriteRenderer.h"
#include "src/app/VaskObjectPool.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int POOL_SIZE = 16;

/// A popup-like template: an object with a sprite renderer and a child.
std::unique_ptr<engine::SceneObject> MakeTemplate(engine::World& world) {
    auto tmpl = engine::WorldInternals::CreateTemplate(world, "Popup");
    tmpl->AddComponent<engine::SpriteRenderer>();
    world.CreateObject("Label", tmpl.get()).AddComponent<engine::SpriteRenderer>();
    return tmpl;
}

void CountAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_spawn"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_SpawnFromWarmAutoReturnPool(benchmark::State& state) {
    engine::GameWorld world;
    auto tmpl = MakeTemplate(world);
    VaskObjectPool& pool = world.CreateObject("Pool").AddComponent<VaskObjectPool>();
    pool.SetUpPool(*tmpl, POOL_SIZE);
    // Warm: every copy has been handed out and given back once, with a frame between.
    for (int i = 0; i < POOL_SIZE; ++i) pool.Get().SetActive(true);
    world.Step();
    pool.DisableAll();
    world.Step();
    const long long before = g_allocations.load();
    float x = 0;
    for (auto _ : state) {
        engine::SceneObject& popup = pool.Get();
        popup.SetActive(true);
        popup.GetTransform().SetPosition({x += 0.01f, 0, 0});
        benchmark::DoNotOptimize(&popup);
        popup.SetActive(false);  // back to the pool
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_SpawnFromWarmAutoReturnPool);

void BM_SpawnFromWarmTakeAndReturnPool(benchmark::State& state) {
    engine::GameWorld world;
    auto tmpl = MakeTemplate(world);
    VaskObjectPool& pool = world.CreateObject("Pool").AddComponent<VaskObjectPool>();
    pool.m_autoReturn = false;
    pool.SetUpPool(*tmpl, POOL_SIZE);
    engine::SceneObject& warm = pool.Get();
    warm.SetActive(true);
    world.Step();
    pool.Return(&warm);
    const long long before = g_allocations.load();
    for (auto _ : state) {
        engine::SceneObject& popup = pool.Get();
        popup.SetActive(true);
        benchmark::DoNotOptimize(&popup);
        pool.Return(&popup);
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_SpawnFromWarmTakeAndReturnPool);

void BM_SpawnByCopyingTheTemplate(benchmark::State& state) {
    engine::GameWorld world;
    auto tmpl = MakeTemplate(world);
    const long long before = g_allocations.load();
    for (auto _ : state) {
        engine::SceneObject& popup = world.Instantiate(*tmpl);
        benchmark::DoNotOptimize(&popup);
        world.DestroyImmediate(popup);
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_SpawnByCopyingTheTemplate);

}  // namespace
