#include "src/crosspromo/UIVaskCrossPromotion.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/audio/VaskSoundManager.h"
#include "src/crosspromo/VaskCrossPromotionHandler.h"

VINTREL_COMPONENT(UIVaskCrossPromotion)

engine::Ref<UIVaskCrossPromotion> UIVaskCrossPromotion::instance;

void UIVaskCrossPromotion::OnCreate() {
    instance.Reset(this);
    UIPage::OnCreate();
}

bool UIVaskCrossPromotion::IsHaveCrossPromotion() const {
    const Vask::VaskCrossPromotionHandler* handler = Vask::VaskCrossPromotionHandler::Instance();
    return handler && handler->IsAvailable();
}

bool UIVaskCrossPromotion::IsAppInstalled(std::string_view bundleID) {
    return Vask::VaskCrossPromotionHandler::IsAppInstalled(bundleID);
}

bool UIVaskCrossPromotion::ShowCrossPromotion() {
    Vask::VaskCrossPromotionHandler* handler = Vask::VaskCrossPromotionHandler::Instance();
    if (!handler || !handler->IsAvailable()) return false;
    --m_nRemainning;
    if (m_nRemainning > 0) return false;
    Vask::AppInfo* app = handler->GetApp(m_nAppCounter);
    ++m_nAppCounter;
    // The count stays at or below 0: the next request tries the next app at once.
    if (!app || app->IsAppInstalled()) return false;
    Open(*app, handler->m_remainingCounter);
    return true;
}

bool UIVaskCrossPromotion::ShowInPlaceOfAdvert() {
    Vask::VaskCrossPromotionHandler* handler = Vask::VaskCrossPromotionHandler::Instance();
    if (!handler || !handler->IsAvailable() || IsEnabled()) return false;
    for (int tried = 0; tried < handler->GetAppCount(); ++tried) {
        Vask::AppInfo* app = handler->GetApp(m_nAppCounter);
        ++m_nAppCounter;
        if (app && !app->IsAppInstalled()) {
            Open(*app, m_nRemainning);
            GetWorld().TraceEvent("crosspromo_page", {{"app", app->m_name}, {"in_place_of", "interstitial"}});
            return true;
        }
    }
    return false;
}

void UIVaskCrossPromotion::Open(const Vask::AppInfo& app, int remaining) {
    m_showingApp = app;
    m_nRemainning = remaining;
    Enable(true);
    UpdateSortingOrder();
    if (engine::TextElement* name = m_appNameText.Get()) name->SetText(app.m_name);
    if (Vask::VaskStreamVideo* video = m_video.Get()) video->PlayVideo(app.m_videoPath, true);
}

void UIVaskCrossPromotion::OnButtonClicked(engine::Button* button) {
    if (IsName(button, "CancelButton") || IsName(button, "DarkPanel") || IsName(button, "ExitButton")) {
        Vask::VaskSoundManager::Click();
        Enable(false);
    } else if (IsName(button, "CrossPromotion") || IsName(button, "DownloadButton")) {
        Vask::VaskSoundManager::Click();
        if (m_showingApp) Vask::VaskCrossPromotionHandler::OpenStoreLink(m_showingApp->GetBundleID());
        Show(false);
        Enable(false);
    }
}
