// Cost of one UI raycast over a canvas of 200 graphics. Goal: under 5 us, with no heap
// allocation per raycast (counted by the operator new below and printed as allocs_per_raycast).
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/app/GameWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/RadiusRaycastHandler.h"
#include "src/ui/RadiusRaycaster.h"
#include "src/ui/RadiusTouchUI.h"
#include "src/ui/UIHandler.h"
#include "src/ui/UIPage.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation of the benchmark process; the raycast figures read the difference.
// GCC takes the malloc/free pair of a replaced operator new for a mismatch once inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A 10 × 20 grid of 90 × 80 buttons on a 1080 × 1920 design, two panels deep.
struct Hud {
    engine::GameWorld world;
    engine::EventSystem* events = nullptr;
    engine::RectTransform* moving = nullptr;

    Hud() {
        events = &world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        engine::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::GraphicRaycaster>();
        engine::SceneObject& panel = world.CreateObject("Panel", &canvas);
        auto& panel_rect = panel.AddComponent<engine::RectTransform>();
        panel_rect.SetAnchorMin({0, 0});
        panel_rect.SetAnchorMax({1, 1});
        panel_rect.SetSizeDelta({0, 0});
        for (int i = 0; i < 200; ++i) {
            engine::SceneObject& b = world.CreateObject("Button" + std::to_string(i), &panel);
            b.AddComponent<engine::Image>();
            b.AddComponent<engine::Button>();
            auto& rect = static_cast<engine::RectTransform&>(b.GetTransform());
            rect.SetSizeDelta({90, 80});
            rect.SetAnchoredPosition(
                {-450.0f + 100.0f * static_cast<float>(i % 10), -900.0f + 95.0f * static_cast<float>(i / 10)});
            if (i == 0) moving = &rect;
        }
        world.Step();
    }
};

void BM_UiRaycast200Graphics(benchmark::State& state) {
    Hud hud;
    const glm::vec2 point{270 + 25, 480 + 25};  // on one button near the middle
    if (!hud.events->RaycastAt(point).IsValid()) state.SkipWithError("the raycast point hits nothing");
    const long before = g_allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(hud.events->RaycastAt(point));
    state.counters["allocs_per_raycast"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiRaycast200Graphics);

// The same after something moved: the canvas refreshes its hit data first.
void BM_UiRaycast200GraphicsAfterAMove(benchmark::State& state) {
    Hud hud;
    const glm::vec2 point{270 + 25, 480 + 25};
    float x = -450;
    for (auto _ : state) {
        x = x == -450 ? -449 : -450;
        hud.moving->SetAnchoredPosition({x, -900});
        benchmark::DoNotOptimize(hud.events->RaycastAt(point));
    }
}
BENCHMARK(BM_UiRaycast200GraphicsAfterAMove);

// Five enabled toolkit pages of twenty buttons each (every other one with a touch radius),
// asked through the radius raycast handler, the only raycaster the event system has.
struct ToolkitPages {
    engine::GameWorld world;
    engine::EventSystem* events = nullptr;

    ToolkitPages() {
        engine::SceneObject& es = world.CreateObject("EventSystem");
        events = &es.AddComponent<engine::EventSystem>();
        es.AddComponent<RadiusRaycastHandler>();
        engine::SceneObject& root = world.CreateObject("UIRoot");
        for (int p = 0; p < 5; ++p) {
            engine::SceneObject& page = world.CreateObject("Page" + std::to_string(p), &root);
            page.AddComponent<engine::Canvas>();
            page.AddComponent<engine::CanvasGroup>();
            page.AddComponent<RadiusRaycaster>();
            for (int i = 0; i < 20; ++i) {
                engine::SceneObject& b = world.CreateObject("Button" + std::to_string(i), &page);
                b.AddComponent<engine::Image>();
                b.AddComponent<engine::Button>();
                if (i % 2 == 0) b.AddComponent<RadiusTouchUI>();
                auto& rect = static_cast<engine::RectTransform&>(b.GetTransform());
                rect.SetSizeDelta({160, 120});
                rect.SetAnchoredPosition({-400.0f + 200.0f * static_cast<float>(i % 5) + 10.0f * static_cast<float>(p),
                                          -600.0f + 300.0f * static_cast<float>(i / 5)});
            }
            page.AddComponent<UIPage>();
        }
        root.AddComponent<UIHandler>();
        for (UIPage* page : root.GetComponentsInChildren<UIPage>(true)) page->Enable(true);
        world.Step();
    }
};

void BM_UiRadiusRaycastFivePages(benchmark::State& state) {
    ToolkitPages ui;
    const glm::vec2 point{270 + 5, 480 + 40};  // between buttons of every page, inside some radii
    if (!ui.events->RaycastAt(point).IsValid()) state.SkipWithError("the raycast point hits nothing");
    const long before = g_allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(ui.events->RaycastAt(point));
    state.counters["allocs_per_raycast"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiRadiusRaycastFivePages);

}  // namespace
