#include "src/app/VaskGameLoader.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/sdk/analytics/Analytics.h"
#include "src/ads/FacebookHandler.h"
#include "src/ads/IAPManager.h"
#include "src/ads/VaskAdsHandler.h"
#include "src/app/theLocalizer.h"
#include "src/audio/VaskMusicSave.h"
#include "src/crosspromo/VaskCrossPromotionHandler.h"
#include "src/persistence/UserStorage.h"
#include "src/ui/UIHandler.h"

VINTREL_COMPONENT(Vask::VaskGameLoader)

namespace Vask {

engine::Ref<VaskGameLoader> VaskGameLoader::_i;

namespace {

constexpr int TARGET_FRAME_RATE = 60;

// Kept per world, so every run (and every test) initialises analytics afresh.
struct LoaderState {
    bool GA_hasInitializeBeenCalled = false;
};

}  // namespace

engine::SpritePtr VaskGameLoader::GameIcon() {
    const VaskGameLoader* loader = _i.Get();
    return loader ? loader->m_gameIcon : nullptr;
}

bool& VaskGameLoader::GA_hasInitializeBeenCalled() {
    return engine::World::Current()->GetState<LoaderState>().GA_hasInitializeBeenCalled;
}

void VaskGameLoader::TraceStep(int step, const char* name, bool skipped) {
    nlohmann::json fields = {{"step", step}, {"name", name}};
    if (skipped) fields["skipped"] = true;
    GetWorld().TraceEvent("loader_step", std::move(fields));
}

void VaskGameLoader::OnCreate() {
    engine::World& world = GetWorld();
    world.GetTime().SetTargetFrameRate(TARGET_FRAME_RATE);
    TraceStep(1, "frame_rate");
    world.GetLog().SetEnabled(false);
    TraceStep(2, "log_off");
    _i.Reset(this);
    // Kept for the run: the rating popup asks for the icon in later scenes.
    world.KeepAcrossSceneLoads(GetObject());
    TraceStep(3, "current_loader");
    VaskMusicSave::Init();
    TraceStep(4, "sound_switches");
    theLocalizer::Initialize();
    TraceStep(5, "text_tables");
    FacebookHandler::Init();
    TraceStep(6, "social");
    if (!GA_hasInitializeBeenCalled()) {
        engine::Analytics::Of(world).Initialize();
        GA_hasInitializeBeenCalled() = true;
    }
    TraceStep(7, "analytics");
    // Without a catalogue host (as shipped) nothing is fetched and the trace says so; a later
    // loader finds the download already started.
    VaskCrossPromotionHandler* promotion = Singleton<VaskCrossPromotionHandler>::Instance();
    TraceStep(8, "cross_promotion", !promotion || !promotion->Download());
    theLocalizer::Initialize();
    TraceStep(9, "text_tables_again");
    Singleton<VaskAdsHandler>::Initialize();
    TraceStep(10, "adverts");
    if (!IAPAssets::IAPManager::bInstalled() && !world.FindObjectOfType<IAPAssets::IAPManager>() && IAPPrefab) {
        world.KeepAcrossSceneLoads(world.Instantiate(*IAPPrefab));
        // Installs the new object as the one purchase object.
        IAPAssets::IAPManager::Initialize();
    }
    // The save store comes up with the other services that outlive the scenes.
    UserStorage::Initialize();
    TraceStep(11, "purchases");
    if (!UIHandler::I() && UIPrefab) world.Instantiate(*UIPrefab);
    TraceStep(12, "ui_root");
}

void VaskGameLoader::OnStart() { Singleton<VaskAdsHandler>::Initialize(); }

void VaskGameLoader::OnDestroy() {
    if (_i == this) _i.Reset();
}

}  // namespace Vask
