#include "src/ui/UIVaskRatePopup.h"

#include <string>

#include <fmt/format.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "src/app/VaskGameLoader.h"
#include "src/app/VaskHelper.h"

VINTREL_COMPONENT(UIVaskRatePopup)

engine::Ref<UIVaskRatePopup> UIVaskRatePopup::_i;

namespace {

/// The per-run request count lives in the world, so a new run starts from zero.
struct RateCountState {
    int count = 0;
};

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

int& UIVaskRatePopup::RateCount() {
    if (engine::World* world = engine::World::Current()) return world->GetState<RateCountState>().count;
    // Outside a run nothing is counted.
    static int none = 0;
    none = 0;
    return none;
}

bool UIVaskRatePopup::ShowRatePopup() {
    UIVaskRatePopup* page = _i.Get();
    if (!page) return false;
    page->Enable(true);
    return page->IsEnabled();
}

void UIVaskRatePopup::OnCreate() {
    _i.Reset(this);
    UIPage::OnCreate();
    const engine::Prefs& prefs = engine::Prefs::Of(GetWorld());
    m_likeShown = prefs.GetInt(VASK_GAME_LIKE, 0) == 1;
    m_rateShown = prefs.GetInt(VASK_GAME_RATED, 0) == 1;
    SetActive(m_doYouLikeBar, false);
    SetActive(m_rateBar, false);
}

void UIVaskRatePopup::OnStart() {
    if (m_rateText) m_rateText->SetText(fmt::format(fmt::runtime(QUESTION_FORMAT), GAME_NAME));
    const engine::SpritePtr icon = Vask::VaskGameLoader::GameIcon();
    for (const auto& image : {m_gamIcon, m_gamIconRate})
        if (image) image->SetSprite(icon);
}

void UIVaskRatePopup::OnDestroy() {
    if (_i == this) _i.Reset();
    UIPage::OnDestroy();
}

void UIVaskRatePopup::OnLateUpdate() {
    const engine::Time& time = GetWorld().GetTime();
    // The prompt stops the clock; it fades in on real time then, or it would never show.
    if (time.TimeScale() > 0.0f) StepPage(time.DeltaTime(), time.TimeScale());
    else StepPage(time.UnscaledDeltaTime(), 1.0f);
}

void UIVaskRatePopup::Enable(bool bEnable) {
    engine::World& world = GetWorld();
    if (!bEnable) {
        UIPage::Enable(false);
        world.GetTime().SetTimeScale(1.0f);
        return;
    }
    if (m_rateShown) return;
    int& count = RateCount();
    ++count;
    engine::Prefs& prefs = engine::Prefs::Of(world);
    if (m_likeShown) {
        if (count < REQUESTS_PER_STAGE) return;
        m_rateShown = true;
        prefs.SetInt(VASK_GAME_RATED, 1);
        SetActive(m_rateBar, true);
        SetActive(m_doYouLikeBar, false);
    } else {
        m_likeShown = prefs.GetInt(VASK_GAME_LIKE, 0) == 1;
        if (m_likeShown || count < REQUESTS_PER_STAGE) return;
        prefs.SetInt(VASK_GAME_LIKE, 1);
        m_likeShown = true;
        count = 0;
        SetActive(m_rateBar, false);
        SetActive(m_doYouLikeBar, true);
    }
    UIPage::Enable(true);
    world.GetTime().SetTimeScale(0.0f);
}

void UIVaskRatePopup::OnButtonClicked(engine::Button* button) {
    UIPage::OnButtonClicked(button);
    if (IsName(button, "RateButton")) {
        Close();
        Vask::VaskHelper::RateUs(true);
        MarkAsRated();
    } else if (IsName(button, "YesButton")) {
        // Not marked: the rating stage can still come later.
        Close();
    } else if (IsName(button, "ExitButton")) {
        Close();
        MarkAsRated();
    }
}

void UIVaskRatePopup::Close() {
    Enable(false);
    Show(false);
}

void UIVaskRatePopup::MarkAsRated() {
    m_likeShown = true;
    m_rateShown = true;
    engine::Prefs& prefs = engine::Prefs::Of(GetWorld());
    prefs.SetInt(VASK_GAME_LIKE, 1);
    prefs.SetInt(VASK_GAME_RATED, 1);
}
