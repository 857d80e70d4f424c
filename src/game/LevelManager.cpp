#include "src/game/LevelManager.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/EnumNames.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/analytics/Analytics.h"
#include "src/ads/DPGameManager.h"
#include "src/ads/VaskAdsHandler.h"
#include "src/audio/GameSounds.h"
#include "src/game/JudgementFeedback.h"
#include "src/game/LevelEntity.h"
#include "src/game/TUTHandler.h"
#include "src/game/TamprigHandler.h"
#include "src/game/TextPopupHandler.h"
#include "src/game/TransfromMovHelper.h"
#include "src/game/UIHandler.h"
#include "src/game/UILevelProgress2.h"
#include "src/game/UserData.h"
#include "src/presentation/CombineEffect.h"
#include "src/ui/UIHandler.h"

VINTREL_COMPONENT(Tamprig::LevelManager)

namespace Tamprig {

LevelManager* LevelManager::I = nullptr;
LevelManager::Plane LevelManager::_plane{};

namespace {

// The advert orchestrator, created on first use; none while the application quits.
VaskAdsHandler* Ads() { return VaskAdsHandler::Instance(); }

int PileIndex(const LevelEntity& level, const PileEntity* pile) {
    for (std::size_t i = 0; i < level.m_piles.size(); ++i)
        if (level.m_piles[i].Get() == pile) return static_cast<int>(i);
    return -1;
}

}  // namespace

void LevelManager::OnCreate() {
    I = this;
    if (m_tutHandler) m_tutHandler->GetObject().SetActive(false);
}

void LevelManager::OnDestroy() {
    if (I == this) I = nullptr;
}

bool LevelManager::LoadLevel() {
    engine::World& world = GetWorld();
    int n = UserData::GetLastLevel();
    for (;;) {
        const std::string path = "Levels/Level" + std::to_string(n);
        if (engine::Resources::Of(world).Exists(path)) {
            const auto loaded = engine::Resources::Of(world).LoadPrefab(path);
            if (!loaded.Ok()) return false;  // broken: the loader has reported why
            engine::SceneObject* prefab = loaded.Value();
            engine::SceneObject& copy = world.Instantiate(*prefab, &GetObject());
            copy.SetName(prefab->GetName());
            m_currentLevel.Reset(copy.GetComponent<LevelEntity>());
            if (!m_currentLevel) world.GetLog().Report(path + ": the level asset carries no Tamprig::LevelEntity");
            return static_cast<bool>(m_currentLevel);
        }
        const int replacement = UserData::ReplacementOf(n);
        // A missing id in 25..49 would map to itself for ever.
        if (replacement == n) {
            world.GetLog().Report(path + " is missing, and so is its replacement");
            return false;
        }
        n = replacement;
    }
}

void LevelManager::OnStart() {
    GameSounds::Install(GetWorld());
    if (!m_currentLevel && !LoadLevel()) {
        m_levelFailedToLoad = true;
        SetEnabled(false);
        return;
    }
    LevelEntity& level = *m_currentLevel;
    m_isTUTLevel = level.GetLevelID() == 0;
    if (m_tamprig) m_tamprig->SetUp();
    level.SetUp();
    if (m_uiHandler) m_uiHandler->SetUp(&level, m_isTUTLevel);
    m_pileCount = 0;
    if (m_tamprig) {
        m_tamprig->StopAnim();
        m_tamprig->SetTarget(level.m_currPile.Get(), false);
    }
    m_isMovedToNextObj = false;
    if (VaskAdsHandler* ads = Ads()) {
        ads->ShowBanner();
        ads->RequestInterstitial();
        ads->RequestRewaredVideo();
    }
    if (m_tutHandler) m_tutHandler->GetObject().SetActive(m_isTUTLevel);
    GetWorld().TraceEvent("level_start", {{"level", UserData::GetLastLevel()},
                                          {"asset", level.GetObject().GetName()},
                                          {"piles", level.m_piles.size()},
                                          {"tutorial", m_isTUTLevel}});
}

void LevelManager::ShakeLevel(float amplitude) {
    const double t = GetWorld().GetTime().GameTime();
    const float s = static_cast<float>((std::sin(t * std::numbers::pi * 25.0) + 1.0) * 0.5);
    m_currentLevel->GetTransform().SetLocalPosition(s * m_currentLevel->GetDriveDir() * amplitude * 0.15f);
}

LevelManager::Pointer LevelManager::ReadPointer() {
    const engine::Input& input = engine::Input::Of(GetWorld());
    const ::UIHandler* pages = ::UIHandler::I();
    if (input.IsPointerDown()) m_pressOnPage = pages && pages->TakesPressAt(input.GetPointerPosition());
    const bool modal = pages && pages->HaveModalNode();
    const bool ours = !m_pressOnPage && !modal;
    return {.held = input.IsPointerHeld() && ours,
            .down = input.IsPointerDown() && ours,
            .up = (input.IsPointerUp() && !m_pressOnPage) || (modal && input.IsPointerHeld())};
}

void LevelManager::OnUpdate() {
    engine::World& world = GetWorld();
    const Pointer input = ReadPointer();
    if (m_isFinished) {
        if (input.down && m_uiHandler && m_uiHandler->IsResultTappable()) {
            world.TraceEvent("scene_reload");
            Replay();
        }
        return;
    }
    if (!m_currentLevel) return;
    LevelEntity& level = *m_currentLevel;
    PileEntity* pile = level.m_currPile.Get();
    if (!pile) return;
    if (!m_isMovedToNextObj) {
        if (level.m_moveHelper && level.m_moveHelper->IsFinished()) {
            m_isMovedToNextObj = true;
            pile->StartMoveIn();
            if (m_tamprig) m_tamprig->SetTarget(pile, false);
            pile->OnActivated();
            if (PileEntity* prev = level.m_prevPile.Get()) prev->OnDeactivated();
            if (m_isTUTLevel && m_tutHandler) m_tutHandler->SetUp(pile);
            world.TraceEvent(
                "pile_ready",
                {{"pile", PileIndex(level, pile)}, {"speed", pile->GetSpeed()}, {"markers", pile->GetMarkerHeights()}});
        }
        return;
    }
    if (!m_tamprig || !m_tamprig->CanStart()) return;
    const bool held = input.held;
    if (!m_isGameStarted) {
        if (held && !(m_uiHandler && m_uiHandler->IsClickedOnUI())) {
            m_isGameStarted = true;
            if (m_uiHandler) m_uiHandler->OnGameStarted();
            if (VaskAdsHandler* ads = Ads()) ads->OnFirstPlay();
            engine::Analytics::Of(world).AddProgressionEvent(engine::Analytics::ProgressionStatus::Start,
                                                             UserData::GetCurrLevelID());
            world.TraceEvent("run_start");
        }
        return;
    }
    if (held) {
        m_tamprig->PlayAnim();
        if (!m_isVibrated) {
            m_isVibrated = true;
            world.TraceEvent("drive_start", {{"pile", PileIndex(level, pile)}});
            if (UserData::IsVibrateOn()) engine::Device::Of(world).Vibrate();
        }
        if (m_isTUTLevel && pile->GetResult() != PileEntity::Result::Failed) {
            if (m_tutHandler) m_tutHandler->ShowReleaseToStopDrill();
        } else if (!pile->OnDrivePile()) {
            world.TraceEvent("over", {{"pile", PileIndex(level, pile)}});
            if (JudgementFeedback* feedback = Feedback())
                feedback->OnJudged(PileEntity::Result::Over, pile->GetTransform().GetPosition());
            if (m_textPopupHandler) m_textPopupHandler->ShowText(PileEntity::Result::Failed);
            Lose(PileEntity::Result::Over);
            return;
        }
        ShakeLevel(1.0f);
        return;
    }
    if (!input.up || !m_isVibrated) return;
    m_isVibrated = false;
    m_tamprig->StopAnim();
    if (m_isTUTLevel && m_tutHandler) m_tutHandler->HideHints();
    level.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    const PileEntity::Result r = pile->OnDrivePileEnd();
    const PileEntity::Result shown = r == PileEntity::Result::Over ? PileEntity::Result::Perfect : r;
    world.TraceEvent("release",
                     {{"pile", PileIndex(level, pile)}, {"result", engine::EnumName(r)}, {"shown", engine::EnumName(shown)}});
    if (m_textPopupHandler) m_textPopupHandler->ShowText(shown);
    if (JudgementFeedback* feedback = Feedback()) feedback->OnJudged(shown, pile->GetTransform().GetPosition());
    if (shown == PileEntity::Result::Failed) {
        Lose(PileEntity::Result::Failed);
        pile->DriveFail();
        return;
    }
    if (CombineEffect* effect = m_finishDrillEffect.Get()) {
        effect->Stop(true);
        effect->GetTransform().SetRotation(m_tamprig->GetTransform().GetRotation());
        effect->Play(pile->GetTransform().GetPosition(), nullptr);
    }
    GameSounds::Play(GameSounds::THUD);
    OnScore();
    pile->DriveGood();
    level.OnDriveGood();
    if (level.NextPile()) m_isMovedToNextObj = false;
    else Win();
}

void LevelManager::OnScore() {
    ++m_pileCount;
    GetWorld().TraceEvent("score", {{"piles", m_pileCount}});
    if (m_uiHandler && m_uiHandler->m_levelProgressMeter) m_uiHandler->m_levelProgressMeter->OnPassPile(m_pileCount);
}

void LevelManager::Lose(PileEntity::Result r) {
    if (m_isFinished) return;
    m_isFinished = true;
    GetWorld().TraceEvent("lose", {{"result", engine::EnumName(r)}});
    GameSounds::Play(GameSounds::CRACK);
    if (r == PileEntity::Result::Over) m_currentLevel->GroundCrack();
    else if (PileEntity* pile = m_currentLevel->m_currPile.Get()) pile->Fail();
    if (m_tamprig) m_tamprig->StopAnim();
    StartRoutine(LoseRoutine(r));
}

engine::Routine LevelManager::LoseRoutine(PileEntity::Result r) {
    if (m_tamprig) m_tamprig->Lose(r);
    float t = 0;
    do {
        ShakeLevel(4.0f);
        t += GetWorld().GetTime().DeltaTime();
        co_await engine::NextFrame{};
    } while (t <= 0.25f);
    if (m_isTUTLevel) {
        co_await engine::Seconds{0.25f};
        Revive();
        co_return;
    }
    while (m_textPopupHandler && m_textPopupHandler->IsShowing()) co_await engine::NextFrame{};
    if (!m_isReviveShown && Ads() && Ads()->IsRewardBasedVideoLoaded() && m_uiHandler) m_uiHandler->ShowReviveUI();
    auto revive_pending = [this] {
        const bool revive_screen = m_uiHandler && m_uiHandler->m_reviveUI && m_uiHandler->m_reviveUI->IsActiveInHierarchy();
        return revive_screen || (DPGameManager::I && DPGameManager::I->m_waittingForVideo);
    };
    while (revive_pending()) co_await engine::NextFrame{};
    if (!m_isFinished) co_return;
    engine::World& world = GetWorld();
    engine::Analytics::Of(world).AddProgressionEvent(engine::Analytics::ProgressionStatus::Fail, UserData::GetCurrLevelID());
    m_currentLevel->LevelFailed();
    if (m_uiHandler) m_uiHandler->ShowLoseUI();
    if (VaskAdsHandler* ads = Ads()) ads->ShowInterstitial(true, false);
}

void LevelManager::Win() {
    if (m_isFinished) return;
    engine::World& world = GetWorld();
    engine::Analytics::Of(world).AddProgressionEvent(engine::Analytics::ProgressionStatus::Complete, UserData::GetCurrLevelID());
    UserData::NextLevel();
    m_isFinished = true;
    world.TraceEvent("win");
    m_currentLevel->LevelFinished();
    if (m_tamprig) m_tamprig->Win();
    StartRoutine(WinRoutine());
}

engine::Routine LevelManager::WinRoutine() {
    while (m_textPopupHandler && m_textPopupHandler->IsShowing()) co_await engine::NextFrame{};
    if (m_isTUTLevel && m_tutHandler && m_tutHandler->m_releaseToStopHolder)
        m_tutHandler->m_releaseToStopHolder->SetActive(false);
    if (m_uiHandler) m_uiHandler->ShowWinUI();
    if (m_winEffect) m_winEffect->Play();
    if (VaskAdsHandler* ads = Ads()) ads->ShowInterstitial(false, false);
}

void LevelManager::Revive() {
    engine::World& world = GetWorld();
    world.GetLog().Info("Revive");
    world.TraceEvent("revive");
    m_isReviveShown = true;
    m_isVibrated = false;
    m_currentLevel->Revive();
    PileEntity* pile = m_currentLevel->m_currPile.Get();
    if (pile) pile->Revive();
    if (m_tamprig) {
        m_tamprig->GetObject().SetActive(true);
        m_tamprig->SetTarget(pile, true);
    }
    if (m_uiHandler) m_uiHandler->OnGameStarted();
    m_isFinished = false;
}

JudgementFeedback* LevelManager::Feedback() const { return GetWorld().FindObjectOfType<JudgementFeedback>(); }

void LevelManager::Replay() { engine::SceneManager::Of(GetWorld()).ReloadActiveScene(); }

void LevelManager::ShowVideo() {
    if (m_uiHandler && m_uiHandler->m_reviveUI) m_uiHandler->m_reviveUI->SetActive(false);
    if (VaskAdsHandler* ads = Ads()) ads->ShowRewardBasedVideo(false);
}

glm::vec3 LevelManager::GetWorldPos(glm::vec2 screenPosition, float z) {
    engine::World* world = engine::World::Current();
    engine::Camera* camera = world ? engine::Camera::GetMain(*world) : nullptr;
    if (!camera) return glm::vec3(0.0f);
    const engine::Ray ray = camera->ScreenPointToRay(glm::vec3(screenPosition, 0.0f));
    _plane.normal = glm::vec3(0, 0, 1);
    _plane.distance = -z;
    const float denom = glm::dot(ray.GetDirection(), _plane.normal);
    if (std::abs(denom) < 1e-9f) return ray.GetOrigin();
    const float enter = -(glm::dot(ray.GetOrigin(), _plane.normal) + _plane.distance) / denom;
    return enter > 0 ? ray.GetPoint(enter) : ray.GetOrigin();
}

}  // namespace Tamprig
