#include "src/ui/UIVaskRateMenu.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "src/ads/VaskAdsHandler.h"
#include "src/app/VaskHelper.h"
#include "src/audio/VaskSoundManager.h"

VINTREL_COMPONENT(UIVaskRateMenu)

engine::Ref<UIVaskRateMenu> UIVaskRateMenu::instance;

void UIVaskRateMenu::OnCreate() {
    instance.Reset(this);
    UIPage::OnCreate();
}

void UIVaskRateMenu::OnButtonClicked(engine::Button* button) {
    if (IsName(button, "MainMenuButton") || IsName(button, "BackButton") || IsName(button, "DarkPanel")) {
        Vask::VaskSoundManager::Click();
        Enable(false);
    } else if (IsName(button, "RateButton")) {
        Vask::VaskSoundManager::Click();
        Vask::VaskHelper::RateUs(true);
        Enable(false);
        // The player leaves for the store; no interstitial on the way back.
        if (VaskAdsHandler* ads = Vask::Singleton<VaskAdsHandler>::Instance()) ads->IgnoreInterstitial = true;
    }
}

void UIVaskRateMenu::OnUpdate() {
    UIPage::OnUpdate();
    if (IsEnabled() && engine::Input::Of(GetWorld()).IsBackDown()) {
        Vask::VaskSoundManager::Click();
        Enable(false);
    }
}
