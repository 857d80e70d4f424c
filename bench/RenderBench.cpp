// Cost of collecting a frame for the renderer: 500 sprites at mixed sorting orders and depths,
// 50 masks, one camera, as World::Draw does it every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/GameWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace {

void BM_CollectFrameWith500Sprites(benchmark::State& state) {
    engine::GameWorld world;
    auto sprite = std::make_shared<engine::Sprite>(engine::Texture::FromBitmap(engine::Bitmap(64, 64), "Square"));
    engine::SceneObject& eye = world.CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    eye.AddComponent<engine::Camera>();
    // Piles of a level: a parent per pile, a sprite and a mask under it.
    for (int i = 0; i < 500; ++i) {
        engine::SceneObject& pile = world.CreateObject("Pile");
        pile.GetTransform().SetPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), static_cast<float>(i % 7)});
        auto& renderer = world.CreateObject("Sprite", &pile).AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(sprite);
        renderer.SetSortingOrder((i * 37) % 50);
        if (i % 10 == 0) {
            auto& mask = world.CreateObject("Mask", &pile).AddComponent<engine::SpriteMask>();
            mask.SetSprite(sprite);
            mask.SetBackSortingOrder(renderer.GetSortingOrder() - 1);
            mask.SetFrontSortingOrder(renderer.GetSortingOrder() + 1);
        }
    }
    engine::RenderFrame frame;
    engine::RenderCollector::Collect(world, frame);  // finds the components once
    for (auto _ : state) {
        frame.Clear();
        engine::RenderCollector::Collect(world, frame);
        benchmark::DoNotOptimize(frame.cameras.data());
    }
    state.counters["draws"] = static_cast<double>(frame.cameras[0].draws.size());
    state.counters["s_per_draw"] = benchmark::Counter(static_cast<double>(state.iterations()) * 550.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CollectFrameWith500Sprites);

}  // namespace
