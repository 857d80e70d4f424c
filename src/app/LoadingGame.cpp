#include "src/app/LoadingGame.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "src/app/FadeOutScreen.h"

VINTREL_COMPONENT(LoadingGame)

namespace {

// Per world, so every run starts with the game not loaded.
struct LoadingGameState {
    bool IsGameLoaded = false;
};

}  // namespace

bool& LoadingGame::IsGameLoaded() { return engine::World::Current()->GetState<LoadingGameState>().IsGameLoaded; }

bool LoadingGame::CheckLoadGame() {
    if (IsGameLoaded()) return false;
    engine::SceneManager::Of(*engine::World::Current()).LoadScene(LOADING_SCENE, engine::SceneManager::Mode::Single);
    return true;
}

std::shared_ptr<engine::AsyncOperation> LoadingGame::RunningLoad() const {
    const FadeOutScreen* fader = GetWorld().FindObjectOfType<FadeOutScreen>();
    if (!fader || !fader->m_async) return nullptr;
    const std::shared_ptr<engine::AsyncOperation>& load = fader->m_async;
    if (load->IsDone() || load->AllowSceneActivation() || load->SceneName() != INGAME_SCENE) return nullptr;
    return load;
}

void LoadingGame::OnStart() {
    // Two loads of one scene would let it in twice.
    m_async = RunningLoad();
    if (!m_async) {
        m_async = engine::SceneManager::Of(GetWorld()).LoadSceneAsync(INGAME_SCENE, engine::SceneManager::Mode::Single);
        m_async->SetAllowSceneActivation(false);
    }
    m_fTimer = 0.0f;
    WaitForAdverts();
}

void LoadingGame::WaitForAdverts() {
    engine::ads::AdNetwork* network = engine::ads::AdNetwork::Find(GetWorld());
    if (!network || network->IsInitialized()) return;
    m_advertsReady = false;
    // Called after the completions added before it, so the advert slots exist by then.
    network->Initialize([self = engine::Ref<LoadingGame>(this)](const engine::ads::InitializationStatus&) {
        if (LoadingGame* loading = self.Get()) loading->m_advertsReady = true;
    });
}

void LoadingGame::OnUpdate() {
    m_fTimer += GetWorld().GetTime().DeltaTime();
    if (m_async && !m_async->AllowSceneActivation() && m_async->Progress() >= ACTIVATE_AT && AdvertsReadyOrLate()) {
        m_async->SetAllowSceneActivation(true);
        IsGameLoaded() = true;
    }
}
