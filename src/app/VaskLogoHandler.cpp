#include "src/app/VaskLogoHandler.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"
#include "src/app/FadeOutScreen.h"

VINTREL_COMPONENT(VaskLogoHandler)

void VaskLogoHandler::OnStart() {
    if (FadeOutScreen* fader = FadeOutScreen::Instance()) fader->LoadScene(m_nextScene, LOAD_FADE_SPEED);
}

engine::Routine VaskLogoHandler::LoadLevelByFade() {
    co_await engine::Seconds{FADE_WAIT};
    engine::SceneManager::Of(GetWorld()).LoadScene(m_nextScene);
}
