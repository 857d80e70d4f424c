#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextElement.h"
#include "src/ui/UIPage.h"

/// The page that announces an interstitial: "Showing Ads!" with a countdown 3, 2, 1 over
/// COUNT_TIME, then asks the orchestrator for an interstitial regardless of its timer and
/// closes once the advert is up, with a rotating thank-you text. The forced variant skips the
/// countdown (its holder is hidden) and shows the advert at once behind a nearly clear
/// background.
///
/// One popup per world, built from the template "UIs/ShowAdCanvas" on first use and kept across
/// scene loads.
class VaskShowAdPopUp : public UIPage {
public:
    /// Resource path of the template.
    static constexpr std::string_view TEMPLATE_PATH = "UIs/ShowAdCanvas";
    /// Seconds of the countdown; each number stands for a third of it.
    static constexpr float COUNT_TIME = 0.9f;
    /// Page seconds after which the advert is asked for.
    static constexpr float SHOW_AD_AFTER = 1.25f;
    /// Game seconds after the show at which the popup closes at the latest.
    static constexpr float CLOSE_AFTER = 3.0f;
    /// Opacity of the background of the forced variant.
    static constexpr float FORCED_ALPHA = 0.0001f;
    static constexpr std::string_view HEADLINE = "Showing Ads!";

    /// The group holding the countdown texts; hidden for the forced variant.
    engine::Ref<engine::SceneObject> m_holder;
    engine::Ref<engine::TextElement> m_showAdsText;
    /// The countdown number or the thank-you text.
    engine::Ref<engine::TextElement> m_countText;
    VINTREL_FIELDS_EXTEND(VaskShowAdPopUp, UIPage, m_holder, m_showAdsText, m_countText)

    /// The interstitial has been asked for and shown.
    bool m_adShown = false;
    /// Game clock (seconds) when the interstitial was shown.
    float m_timeSinceAdShown = 0.0f;
    /// The dimmed background's colour as authored.
    glm::vec4 m_darkCol{0.0f, 0.0f, 0.0f, 0.0f};
    /// The thank-you text has replaced the countdown.
    bool m_changedText = false;
    /// Thank-you texts given so far.
    int m_thankCount = 0;

    /// The popup of the current world, built from its template when there is none yet; nullptr
    /// when the template is missing or broken.
    static VaskShowAdPopUp* I();
    /// Builds the popup (hidden).
    static void Init() { (void)I(); }
    /// Opens the popup when an interstitial may follow: false (and nothing shown) without a
    /// popup, in the no-ads state, with no interstitial loaded, or, unless `forceShow`, while the
    /// interstitial timer holds adverts back. `s` is not used.
    static bool ShowAd(const std::string& s, bool forceShow);

    /// The text for thank-you number `count` (1, 2, 3, 4, ...).
    static std::string_view ThankText(int count);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void UpdateCountText();
    void SetCountText(std::string_view text);
    /// Puts the next thank-you text into the count text.
    void NextThankText();
    void Close();
    float Now() const;
};
