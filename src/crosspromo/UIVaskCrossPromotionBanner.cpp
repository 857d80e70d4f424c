#include "src/crosspromo/UIVaskCrossPromotionBanner.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/sdk/analytics/Analytics.h"
#include "src/app/VaskHelper.h"
#include "src/audio/VaskSoundManager.h"
#include "src/crosspromo/VaskCrossPromotionHandler.h"

VINTREL_COMPONENT(UIVaskCrossPromotionBanner)

engine::Ref<UIVaskCrossPromotionBanner> UIVaskCrossPromotionBanner::instance;

namespace {

Vask::VaskCrossPromotionHandler* Handler() { return Vask::VaskCrossPromotionHandler::Instance(); }

}  // namespace

void UIVaskCrossPromotionBanner::OnCreate() {
    instance.Reset(this);
    UIPage::OnCreate();
}

void UIVaskCrossPromotionBanner::SetUp(bool editor) {
    UIPage::SetUp(editor);
    if (!m_plusMarkers[TL] || editor)
        for (int i = 0; i < COUNT; ++i)
            m_plusMarkers[static_cast<std::size_t>(i)].Reset(Vask::VaskHelper::FindChildRecursive<engine::RectTransform>(
                GetObject(), MARKER_NAMES[static_cast<std::size_t>(i)]));
}

bool UIVaskCrossPromotionBanner::IsHaveCrossPromotion() const {
    const Vask::VaskCrossPromotionHandler* handler = Handler();
    return handler && handler->IsAvailable();
}

bool UIVaskCrossPromotionBanner::ShowCrossPromotion(POS pos, const glm::vec3& offset) {
    UIVaskCrossPromotionBanner* banner = instance.Get();
    return banner && banner->Open(pos, offset);
}

bool UIVaskCrossPromotionBanner::ShowCrossPromotion(const glm::vec3& ppos) {
    if (!ShowCrossPromotion(TL, glm::vec3(0.0f))) return false;
    if (engine::RectTransform* frame = GetVideoTransform()) frame->SetPosition(ppos);
    return true;
}

void UIVaskCrossPromotionBanner::HideCrossPromotion() {
    if (UIVaskCrossPromotionBanner* banner = instance.Get()) {
        banner->Enable(false);
        banner->Show(false);
    }
}

engine::RectTransform* UIVaskCrossPromotionBanner::GetVideoTransform() {
    UIVaskCrossPromotionBanner* banner = instance.Get();
    return banner ? banner->m_videoHolder.Get() : nullptr;
}

bool UIVaskCrossPromotionBanner::Open(POS pos, const glm::vec3& offset) {
    m_plusBTPos = pos;
    engine::RectTransform* frame = m_videoHolder.Get();
    if (engine::RectTransform* marker = m_plusMarkers[static_cast<std::size_t>(pos)].Get(); frame && marker) {
        frame->SetParent(marker, false);
        frame->SetLocalPosition(glm::vec3(0.0f));
        frame->SetLocalScale(glm::vec3(1.0f));
    }
    if (frame) frame->SetLocalPosition(offset);
    Vask::VaskCrossPromotionHandler* handler = Handler();
    const int tries = handler ? handler->GetAppCount() + 1 : 0;
    std::optional<Vask::AppInfo> chosen = NextApp(tries);
    Show(false);
    Enable(true);
    ShowApp(std::move(chosen));
    return true;
}

std::optional<Vask::AppInfo> UIVaskCrossPromotionBanner::NextApp(int tries) {
    Vask::VaskCrossPromotionHandler* handler = Handler();
    if (!handler) return std::nullopt;
    for (int i = 0; i < tries; ++i) {
        if (handler->IsAllAppInstalled()) return std::nullopt;
        Vask::AppInfo* app = handler->GetApp(m_nAppCounter);
        ++m_nAppCounter;
        if (!app) return std::nullopt;
        if (!app->IsAppInstalled()) return *app;
    }
    return std::nullopt;
}

void UIVaskCrossPromotionBanner::ShowApp(std::optional<Vask::AppInfo> app) {
    m_showingApp = std::move(app);
    Vask::VaskStreamVideo* video = m_videoPlayer.Get();
    engine::RawImage* image = video ? video->m_frameImage.Get() : nullptr;
    if (image) image->SetEnabled(m_showingApp.has_value());
    if (video && m_showingApp) video->PlayVideo(m_showingApp->m_videoPath, true);
    GetWorld().TraceEvent("crosspromo_banner", {{"app", m_showingApp ? m_showingApp->m_name : ""}});
}

void UIVaskCrossPromotionBanner::MoveOn() {
    Vask::VaskCrossPromotionHandler* handler = Handler();
    ShowApp(NextApp(handler ? handler->GetAppCount() : 0));
}

void UIVaskCrossPromotionBanner::OnButtonClicked(engine::Button* button) {
    if (IsName(button, "CancelButton") || IsName(button, "DarkPanel") || IsName(button, "ExitButton")) {
        Vask::VaskSoundManager::Click();
        MoveOn();
    } else if (button && button->GetObject().GetName().find(PROMOTION_BUTTON) != std::string::npos) {
        Vask::VaskSoundManager::Click();
        if (m_showingApp) {
            Vask::VaskCrossPromotionHandler::OpenStoreLink(m_showingApp->GetBundleID());
            engine::Analytics::Of(GetWorld()).AddDesignEvent(std::string(DESIGN_EVENT_PREFIX) + m_showingApp->m_name);
        } else {
            Vask::VaskHelper::MoreGames();
        }
        MoveOn();
    }
}
