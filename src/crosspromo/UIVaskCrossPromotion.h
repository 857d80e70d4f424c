#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/TextElement.h"
#include "src/crosspromo/AppInfo.h"
#include "src/crosspromo/VaskStreamVideo.h"
#include "src/ui/UIPage.h"

/// The full-screen promotion page: opens every few requests and offers one app's store page.
class UIVaskCrossPromotion : public UIPage {
public:
    /// Requests before the first opening.
    static constexpr int FIRST_REMAINING = 10;

    /// The page, set when it is created.
    static engine::Ref<UIVaskCrossPromotion> instance;

    /// The app offered (a copy: the catalogue may grow while the page is up).
    std::optional<Vask::AppInfo> m_showingApp;
    /// Next catalogue position to offer.
    int m_nAppCounter = 0;
    /// Requests left before the page opens.
    int m_nRemainning = FIRST_REMAINING;
    /// Where the page shows the offered app's name and video (optional parts of the template).
    engine::Ref<engine::TextElement> m_appNameText;
    engine::Ref<Vask::VaskStreamVideo> m_video;
    VINTREL_FIELDS_EXTEND(UIVaskCrossPromotion, UIPage, m_appNameText, m_video)

    bool IsHaveCrossPromotion() const;
    /// Counts a request and opens the page when one is due; true when it opened.
    bool ShowCrossPromotion();
    static bool IsAppInstalled(std::string_view bundleID);
    /// Opens the page now with the next app that is not installed, without counting a request
    /// (in place of an advert that could not be shown); false when there is none.
    bool ShowInPlaceOfAdvert();

    /// Handles its buttons itself: the shared click of the base is not played.
    void OnButtonClicked(engine::Button* button) override;

protected:
    void OnCreate() override;

private:
    void Open(const Vask::AppInfo& app, int remaining);
};
