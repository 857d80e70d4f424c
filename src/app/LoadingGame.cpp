#include "src/app/LoadingGame.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"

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

void LoadingGame::OnStart() {
    m_async = engine::SceneManager::Of(GetWorld()).LoadSceneAsync(INGAME_SCENE, engine::SceneManager::Mode::Single);
    m_async->SetAllowSceneActivation(false);
    m_fTimer = 0.0f;
}

void LoadingGame::OnUpdate() {
    m_fTimer += GetWorld().GetTime().DeltaTime();
    if (m_async && !m_async->AllowSceneActivation() && m_async->Progress() >= ACTIVATE_AT) {
        m_async->SetAllowSceneActivation(true);
        IsGameLoaded() = true;
    }
}
