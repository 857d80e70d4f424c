#include "src/ads/VaskShowAdPopUp.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "src/ads/VaskAdsHandler.h"

namespace {

// The popup of one world ("the one popup" of the process for the game).
struct PopupState {
    engine::Ref<VaskShowAdPopUp> popup;
};

VaskAdsHandler* Orchestrator() { return Vask::Singleton<VaskAdsHandler>::Instance(); }

}  // namespace

VaskShowAdPopUp* VaskShowAdPopUp::I() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    PopupState& state = world->GetState<PopupState>();
    if (VaskShowAdPopUp* alive = state.popup.Get()) return alive;
    const auto prefab = engine::Resources::Of(*world).LoadPrefab(TEMPLATE_PATH);
    if (!prefab.Ok()) {
        // A broken template has already been reported by the loader.
        if (!engine::Resources::Of(*world).Exists(TEMPLATE_PATH))
            world->GetLog().Warning("advert popup: no template \"" + std::string(TEMPLATE_PATH) + "\"");
        return nullptr;
    }
    engine::SceneObject& object = world->Instantiate(*prefab.Value());
    world->KeepAcrossSceneLoads(object);
    VaskShowAdPopUp* popup = object.GetComponentInChildren<VaskShowAdPopUp>(true);
    if (!popup) {
        world->GetLog().Report("advert popup: \"" + std::string(TEMPLATE_PATH) + "\" has no VaskShowAdPopUp");
        world->Destroy(object);
        return nullptr;
    }
    state.popup.Reset(popup);
    return popup;
}

std::string_view VaskShowAdPopUp::ThankText(int count) {
    switch (count % 3) {
        case 1: return "Thank you SOOOO much.";
        case 2: return "We appreciate the support.";
        default: return "Have a nice day.";
    }
}

bool VaskShowAdPopUp::ShowAd(const std::string&, bool forceShow) {
    engine::World* world = engine::World::Current();
    VaskShowAdPopUp* popup = world ? world->GetState<PopupState>().popup.Get() : nullptr;
    VaskAdsHandler* ads = popup ? Orchestrator() : nullptr;
    if (!ads || ads->IsNoAdsActived() || !ads->IsInterstitialLoaded()) return false;
    if (!forceShow && !ads->ShouldShowInsterstitial()) return false;
    if (popup->m_holder) popup->m_holder->SetActive(!forceShow);
    if (popup->m_darkBG) {
        glm::vec4 colour = popup->m_darkCol;
        if (forceShow) colour[3] = FORCED_ALPHA;
        popup->m_darkBG->SetColor(colour);
    }
    popup->Enable(true);
    if (popup->m_showAdsText) popup->m_showAdsText->SetText(std::string(HEADLINE));
    return true;
}

void VaskShowAdPopUp::OnCreate() {
    UIPage::OnCreate();
    if (m_darkBG) m_darkCol = m_darkBG->GetColor();
}

void VaskShowAdPopUp::OnEnable() {
    m_timer = 0.0f;
    m_adShown = false;
    m_changedText = false;
    UpdateCountText();
    m_timeSinceAdShown = Now();
}

void VaskShowAdPopUp::OnDestroy() {
    UIPage::OnDestroy();
    if (engine::World* world = engine::World::Current()) {
        PopupState& state = world->GetState<PopupState>();
        if (state.popup.Get() == this) state.popup.Reset();
    }
}

void VaskShowAdPopUp::OnUpdate() {
    UIPage::OnUpdate();
    if (!IsEnabled()) return;
    UpdateCountText();
    VaskAdsHandler* ads = Orchestrator();
    if (m_adShown) {
        const bool ad_gone = !ads || !ads->IsInterstitialShowing();
        if (Now() - m_timeSinceAdShown >= CLOSE_AFTER || ad_gone) {
            NextThankText();
            Close();
            if (ads) {
                ads->ResetTimer(0);
                ads->RequestInterstitial();
            }
        }
        return;
    }
    const bool forced = m_holder && !m_holder->IsActiveSelf();
    if (m_timer > SHOW_AD_AFTER || forced) {
        m_adShown = ads && ads->ShowInterstitial(true, true);
        if (!m_adShown) Close();
        else m_timeSinceAdShown = Now();
    }
}

void VaskShowAdPopUp::UpdateCountText() {
    if (m_adShown) return;
    const int k = static_cast<int>(std::floor(m_timer / (COUNT_TIME / 3.0f)));
    if (k < 3) {
        SetCountText(std::to_string(3 - k));
    } else if (!m_changedText) {
        NextThankText();
        m_changedText = true;
    }
}

void VaskShowAdPopUp::SetCountText(std::string_view text) {
    if (m_countText) m_countText->SetText(std::string(text));
}

void VaskShowAdPopUp::NextThankText() {
    ++m_thankCount;
    SetCountText(ThankText(m_thankCount));
}

void VaskShowAdPopUp::Close() {
    Enable(false);
    Show(false);
}

float VaskShowAdPopUp::Now() const { return static_cast<float>(GetWorld().GetTime().GameTime()); }

VINTREL_COMPONENT(VaskShowAdPopUp)
