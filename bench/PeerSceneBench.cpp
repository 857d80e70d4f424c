// One headless frame of the peer scene (bench/peer_scene): the finger's timeline, a sinking
// pile, the shake, the machine and the dust following, the caption. Goal: under 1 us.
#include <benchmark/benchmark.h>

#include "engine/app/GameWorld.h"
#include "engine/scenes/SceneManager.h"

namespace {

// Frames before measuring: the dust reaches its steady amount.
constexpr int WARM_UP_FRAMES = 120;

void BM_FrameOfThePeerScene(benchmark::State& state) {
    engine::GameWorld world(
        engine::GameWorld::Settings{VINTREL_PEER_ASSETS, nullptr, nullptr, nullptr, nullptr, 1.0f / 60.0f, 1});
    world.GetLog().SetEnabled(false);
    if (!engine::SceneManager::Of(world).LoadScene("PeerScene")) {
        state.SkipWithError("the peer scene did not load");
        return;
    }
    for (int i = 0; i < WARM_UP_FRAMES; ++i) world.Step();
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameOfThePeerScene);

}  // namespace
