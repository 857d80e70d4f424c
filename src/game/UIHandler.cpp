#include "src/game/UIHandler.h"

#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "src/ads/DPGameManager.h"
#include "src/ads/VaskAdsHandler.h"
#include "src/app/RegionCheck.h"
#include "src/audio/GameSounds.h"
#include "src/audio/VaskSoundManager.h"
#include "src/game/LevelEntity.h"
#include "src/game/LevelManager.h"
#include "src/game/UserData.h"
#include "src/presentation/UIConfetti.h"

VINTREL_COMPONENT(Tamprig::UIHandler)

namespace Tamprig {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool IsShown(const engine::Ref<engine::SceneObject>& object) { return object && object->IsActiveInHierarchy(); }

struct RegionCheckFlag {
    bool m_checked = false;
};

}  // namespace

void UIHandler::OnCreate() {
    RefreshVibrateMark();
    Bind(m_playButton, &UIHandler::OnPlayButtonClicked);
    Bind(m_vibrateButton, &UIHandler::OnVibrateButtonClicked);
    Bind(m_reviveButton, &UIHandler::OnReviveButtonClicked);
    Bind(m_reviveNoThanksButton, &UIHandler::OnReviveNoThanksButtonClicked);
    for (const auto* button : {&m_reviveButton, &m_reviveNoThanksButton})
        if (*button) (*button)->SetPressDelay(RESULT_PRESS_DELAY);
}

void UIHandler::Bind(const engine::Ref<engine::Button>& button, void (UIHandler::*handler)()) {
    if (!button) return;
    // A button may outlive the HUD (one placed outside it); the handle then reads none.
    button->OnClick().AddListener([self = engine::Ref<UIHandler>(this), handler] {
        Vask::VaskSoundManager::Click();
        if (self) (self.Get()->*handler)();
    });
}

void UIHandler::RefreshVibrateMark() { SetShown(m_vibrateOff, !UserData::IsVibrateOn()); }

void UIHandler::ShowVibrateButton(bool shown) {
    if (m_vibrateButton) m_vibrateButton->GetObject().SetActive(shown);
}

void UIHandler::SetUp(LevelEntity* le, bool isTUT) {
    if (m_levelProgressMeter) {
        if (le) m_levelProgressMeter->SetUp(le->m_piles);
        m_levelProgressMeter->GetObject().SetActive(!isTUT);
    }
    ShowVibrateButton(!isTUT);
    if (isTUT) {
        SetShown(m_homeUI, false);
        if (m_currLvlText) m_currLvlText->SetText("<size=15>TUTORIAL</size>");
    } else {
        SetShown(m_homeUI, true);
        if (m_currLvlText) m_currLvlText->SetText("<size=20>Level\n</size>" + std::to_string(UserData::GetLastLevel()));
    }
    SetShown(m_loseUI, false);
    SetShown(m_reviveUI, false);
    SetShown(m_winUI, false);
}

void UIHandler::OnGameStarted() {
    ShowVibrateButton(false);
    SetShown(m_homeUI, false);
    SetShown(m_loseUI, false);
    SetShown(m_reviveUI, false);
    SetShown(m_winUI, false);
}

void UIHandler::ShowReviveUI() {
    SetShown(m_reviveUI, true);
    GetWorld().TraceEvent("revive_offer");
}

void UIHandler::ShowLoseUI() {
    SetShown(m_loseUI, true);
    ShowVibrateButton(true);
    m_resultShownAt = GetWorld().GetTime().UnscaledTime();
    if (m_levelProgressMeter) m_levelProgressMeter->GetObject().SetActive(false);
    SetShown(m_reviveUI, false);
    GetWorld().TraceEvent("lose_screen");
}

void UIHandler::ShowWinUI() {
    SetShown(m_winUI, true);
    ShowVibrateButton(true);
    // Over the win screen's dim, where the level's own confetti cannot be seen.
    if (auto* confetti = GetWorld().FindObjectOfType<UIConfetti>()) confetti->Play();
    m_resultShownAt = GetWorld().GetTime().UnscaledTime();
    GameSounds::Play(GameSounds::WIN);
    if (m_levelProgressMeter) m_levelProgressMeter->GetObject().SetActive(false);
    SetShown(m_reviveUI, false);
    GetWorld().TraceEvent("win_screen");
}

bool UIHandler::IsWinUIShowing() const { return IsShown(m_winUI); }

bool UIHandler::IsLoseUIShowing() const { return IsShown(m_loseUI); }

bool UIHandler::IsResultTappable() const {
    return IsShowingResult() && GetWorld().GetTime().UnscaledTime() - m_resultShownAt >= RESULT_PRESS_DELAY &&
           !IsOnResultButton();
}

bool UIHandler::IsOnResultButton() const {
    if (!m_raycaster) return false;
    engine::PointerEventData event;
    event.position = engine::Input::Of(GetWorld()).GetPointerPosition();
    std::vector<engine::RaycastResult> results;
    m_raycaster->Raycast(event, results);
    for (const engine::RaycastResult& hit : results) {
        bool on_button = false;
        for (const engine::SceneObject* object = hit.gameObject.Get(); object; object = object->GetParent()) {
            on_button = on_button || object->GetComponent<engine::Button>() != nullptr;
            if (object == m_winUI.Get() || object == m_loseUI.Get()) {
                if (on_button) return true;
                break;
            }
        }
    }
    return false;
}

bool UIHandler::IsClickedOnUI() const {
    if (!m_raycaster) return false;
    engine::PointerEventData event;
    event.position = engine::Input::Of(GetWorld()).GetPointerPosition();
    std::vector<engine::RaycastResult> results;
    m_raycaster->Raycast(event, results);
    return !results.empty();
}

void UIHandler::OnPlayButtonClicked() {
    if (!LevelManager::I) return;
    GetWorld().TraceEvent("scene_reload");
    LevelManager::I->Replay();
}

void UIHandler::OnVibrateButtonClicked() {
    UserData::SwitchVibrate();
    RefreshVibrateMark();
}

void UIHandler::OnReviveButtonClicked() {
    SetShown(m_reviveUI, false);
    VaskAdsHandler* ads = VaskAdsHandler::Instance();
    if (!ads || !ads->IsRewardBasedVideoLoaded() || !DPGameManager::I) return;
    // The video ends frames later; by then the HUD may be gone with its scene.
    const engine::Ref<UIHandler> self(this);
    DPGameManager::I->ShowVideoAds(static_cast<int>(DPGameManager::VideoPlace::Revive), -1, [self](VideoResult result) {
        if (self) self->OnReviveRewardedCallback(result.IsShown());
    });
}

void UIHandler::OnReviveNoThanksButtonClicked() { SetShown(m_reviveUI, false); }

void UIHandler::OnReviveRewardedCallback(bool success) {
    if (!success || !LevelManager::I) return;
    engine::Analytics::Of(GetWorld()).AddDesignEvent(std::string(REVIVE_EVENT_PREFIX) + UserData::GetCurrLevelID());
    LevelManager::I->Revive();
}

bool& UIHandler::m_checked() { return engine::World::Current()->GetState<RegionCheckFlag>().m_checked; }

void UIHandler::OnDestroy() {
    // The HUD runs no routine but the region check: one still running was cut off (a scene
    // reload mid-request) without an answer, so the next HUD may ask again.
    if (GetWorld().GetRoutines().CountFor(*this) > 0) GetWorld().GetState<RegionCheckFlag>().m_checked = false;
}

void UIHandler::CheckGameLoseWin() {
    bool& checked = GetWorld().GetState<RegionCheckFlag>().m_checked;
    if (checked) return;
    checked = true;
    StopAllRoutines();
    StartRoutine(Vask::RegionCheck::Run(GetWorld(), checked));
}

}  // namespace Tamprig
