#include "src/game/UIPausePage.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "src/game/LevelManager.h"
#include "src/ui/UIHandler.h"

VINTREL_COMPONENT(Tamprig::UIPausePage)

namespace Tamprig {

void UIPausePage::Pause() {
    ::UIHandler* pages = ::UIHandler::I();
    UIPausePage* page = pages ? pages->GetMenu<UIPausePage>() : nullptr;
    if (!page || page->m_pausing) return;
    pages->GotoMenu(typeid(UIPausePage), false, false);
    page->m_pausing = true;
    engine::World& world = page->GetWorld();
    world.GetTime().SetTimeScale(0.0f);
    // As an overlay does: a press held now counts as released, and one still held after the
    // page closes never reaches the run.
    engine::Input::Of(world).BeginCapture();
    world.TraceEvent("pause");
}

void UIPausePage::OnUpdate() {
    // Game time stands still while the page is up; it fades on real time.
    const engine::Time& time = GetWorld().GetTime();
    StepPage(time.UnscaledDeltaTime(), 1.0f);
}

void UIPausePage::OnButtonClicked(engine::Button* button) {
    UIPage::OnButtonClicked(button);
    if (IsName(button, RESUME_BUTTON)) Resume();
    else if (IsName(button, RESTART_BUTTON)) Restart();
}

void UIPausePage::OnBackButtonDown() {
    UIPage::OnBackButtonDown();
    Resume();
}

void UIPausePage::Close() {
    ::UIHandler* pages = ::UIHandler::I();
    if (pages && pages->GetCurrMenu() == this) pages->PopMenu();
    else Enable(false);
    if (!m_pausing) return;
    m_pausing = false;
    GetWorld().GetTime().SetTimeScale(1.0f);
    engine::Input::Of(GetWorld()).EndCapture();
}

void UIPausePage::Resume() {
    const bool wasPausing = m_pausing;
    Close();
    if (wasPausing) GetWorld().TraceEvent("resume");
}

void UIPausePage::Restart() {
    Close();
    if (!LevelManager::I) return;
    GetWorld().TraceEvent("scene_reload");
    LevelManager::I->Replay();
}

}  // namespace Tamprig
