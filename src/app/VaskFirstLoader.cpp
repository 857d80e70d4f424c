#include "src/app/VaskFirstLoader.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"
#include "src/audio/VaskMusicSave.h"

VINTREL_COMPONENT(Vask::VaskFirstLoader)

namespace Vask {

void VaskFirstLoader::OnCreate() {
    VaskMusicSave::Init();
    GetWorld().GetLog().SetEnabled(false);
}

void VaskFirstLoader::OnStart() { StartRoutine(FirstLoad()); }

engine::Routine VaskFirstLoader::FirstLoad() {
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    m_async = engine::SceneManager::Of(GetWorld()).LoadSceneAsync(LOADING_SCENE, engine::SceneManager::Mode::Additive);
    m_async->SetAllowSceneActivation(false);
    // A failed load is done at 0 and would never pass; it has been reported already.
    while (m_async->Progress() <= READ_PROGRESS && !m_async->IsDone()) co_await engine::NextFrame{};
    m_async->SetAllowSceneActivation(true);
    m_async.reset();
}

}  // namespace Vask
