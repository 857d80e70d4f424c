// One headless frame of a level in play: the machine driving a pile, dust flying, the HUD up.
// Goal: under 2 us per frame for a 10-pile level.
#include <benchmark/benchmark.h>

#include "engine/app/GameWorld.h"
#include "engine/input/InputSource.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/scenes/SceneManager.h"
#include "src/game/LevelEntity.h"
#include "src/game/LevelManager.h"
#include "src/game/PileEntity.h"
#include "src/game/TamprigHandler.h"

namespace {

constexpr std::size_t BENCH_PILES = 10;

// Holds the pointer down from the first frame on.
class HeldPointer : public engine::InputSource {
public:
    void Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) override {
        if (frame == 0) out.push_back(engine::InputEvent::Down({270, 400}));
    }
};

// The first shipped level with at least `piles` piles, or -1.
int LevelWithPiles(std::size_t piles) {
    for (int level = 1; level < 50; ++level) {
        engine::GameWorld world(engine::GameWorld::Settings{VINTREL_ASSETS, nullptr, nullptr, nullptr, nullptr, 1.0f / 60.0f, 1});
        engine::Prefs::Of(world).SetInt("LAST_LEVEL", level);
        world.GetLog().SetEnabled(false);
        if (!engine::SceneManager::Of(world).LoadScene("IngameScene")) return -1;
        world.Step();
        const auto* lm = Tamprig::LevelManager::I;
        if (lm && lm->m_currentLevel && lm->m_currentLevel->m_piles.size() >= piles) return level;
    }
    return -1;
}

void BM_FrameOfALevelInPlay(benchmark::State& state) {
    const int level = LevelWithPiles(BENCH_PILES);
    if (level < 0) {
        state.SkipWithError("no level with 10 piles");
        return;
    }
    engine::GameWorld::Settings settings{VINTREL_ASSETS, nullptr,      nullptr, std::make_unique<HeldPointer>(),
                                         nullptr,        1.0f / 60.0f, 1};
    engine::GameWorld world(std::move(settings));
    world.GetLog().SetEnabled(false);
    engine::Prefs::Of(world).SetInt("LAST_LEVEL", level);
    engine::SceneManager::Of(world).LoadScene("IngameScene");
    // Until the machine sits on the first pile and drives it.
    for (int i = 0; i < 600 && !(Tamprig::LevelManager::I && Tamprig::LevelManager::I->m_isVibrated); ++i) world.Step();
    if (!Tamprig::LevelManager::I || !Tamprig::LevelManager::I->m_isVibrated) {
        state.SkipWithError("the level never started driving");
        return;
    }
    // A pile that sinks at 0 units a second keeps the drive (and its dust) going for the
    // whole measurement: (0.6 + 3 x -0.2) x 0.75 = 0.
    Tamprig::LevelManager::I->m_currentLevel->m_currPile->m_speedFactor = -0.2f;
    for (int i = 0; i < 120; ++i) world.Step();  // the dust reaches its steady amount
    for (auto _ : state) world.Step();
    state.counters["level"] = level;
    state.counters["driving"] = Tamprig::LevelManager::I->m_isVibrated ? 1 : 0;
}
BENCHMARK(BM_FrameOfALevelInPlay);

}  // namespace
