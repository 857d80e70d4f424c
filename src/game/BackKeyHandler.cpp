#include "src/game/BackKeyHandler.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "src/game/LevelManager.h"
#include "src/game/QuitPrompt.h"
#include "src/game/UIHandler.h"
#include "src/game/UIPausePage.h"
#include "src/ui/UIHandler.h"

VINTREL_COMPONENT(Tamprig::BackKeyHandler)

namespace Tamprig {

bool BackKeyHandler::IsPageOpen() {
    const ::UIHandler* pages = ::UIHandler::I();
    if (!pages) return false;
    for (const auto& page : pages->ActivedMenus())
        if (page && !page->m_dontUseRaycaster) return true;
    return false;
}

BackKeyHandler::Moment BackKeyHandler::CurrentMoment() const {
    const LevelManager* level = m_levelManager.Get();
    if (!level || !level->IsEnabled()) return Moment::None;
    if (m_pageWasOpen || IsPageOpen()) return Moment::Page;
    // A full-screen advert holds the screen.
    if (engine::Input::Of(GetWorld()).IsCaptured()) return Moment::None;
    const UIHandler* hud = level->m_uiHandler.Get();
    if (hud && hud->m_reviveUI && hud->m_reviveUI->IsActiveInHierarchy()) return Moment::Revive;
    if (level->m_isFinished) return hud && hud->IsShowingResult() ? Moment::Result : Moment::Settling;
    return level->m_isGameStarted ? Moment::Run : Moment::Home;
}

void BackKeyHandler::OnUpdate() {
    if (!engine::Input::Of(GetWorld()).IsBackDown()) return;
    switch (CurrentMoment()) {
        case Moment::Home:
            if (m_quitPrompt) m_quitPrompt->Ask();
            break;
        case Moment::Run: UIPausePage::Pause(); break;
        case Moment::Revive: m_levelManager->m_uiHandler->OnReviveNoThanksButtonClicked(); break;
        case Moment::Result:
            GetWorld().TraceEvent("scene_reload");
            m_levelManager->Replay();
            break;
        case Moment::None:
        case Moment::Page:
        case Moment::Settling: break;
    }
}

void BackKeyHandler::OnLateUpdate() { m_pageWasOpen = IsPageOpen(); }

}  // namespace Tamprig
