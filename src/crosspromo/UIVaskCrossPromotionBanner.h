#pragma once

#include <array>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "src/crosspromo/AppInfo.h"
#include "src/crosspromo/VaskStreamVideo.h"
#include "src/ui/UIPage.h"

/// The corner banner: plays the cached video of one app in a small frame at a
/// corner marker and moves on through the catalogue's apps.
class UIVaskCrossPromotionBanner : public UIPage {
public:
    enum POS { TL = 0, BL = 1, BR = 2, TR = 3, COUNT = 4 };
    static constexpr std::array<const char*, COUNT> MARKER_NAMES{"TLMarker", "BLMarker", "BRMarker", "TRMarker"};
    static constexpr std::string_view PROMOTION_BUTTON = "CrossPomotionButton";
    static constexpr std::string_view DESIGN_EVENT_PREFIX = "Game_CR_";

    static engine::Ref<UIVaskCrossPromotionBanner> instance;

    /// The app shown, or none.
    std::optional<Vask::AppInfo> m_showingApp;
    int m_nAppCounter = 0;
    POS m_plusBTPos = TL;
    std::array<engine::Ref<engine::RectTransform>, COUNT> m_plusMarkers;
    engine::Ref<engine::RectTransform> m_videoHolder;
    engine::Ref<Vask::VaskStreamVideo> m_videoPlayer;
    VINTREL_FIELDS_EXTEND(UIVaskCrossPromotionBanner, UIPage, m_videoHolder, m_videoPlayer)

    /// Opens the banner at corner `pos` with the frame moved by `offset`; false
    /// without a banner.
    static bool ShowCrossPromotion(POS pos, const glm::vec3& offset);
    /// At the top-left corner, then the frame moved to world position `ppos`.
    static bool ShowCrossPromotion(const glm::vec3& ppos);
    static void HideCrossPromotion();
    static engine::RectTransform* GetVideoTransform();
    bool IsShowing() const { return IsEnabled(); }
    bool IsHaveCrossPromotion() const;

    void SetUp(bool editor) override;
    void OnButtonClicked(engine::Button* button) override;

protected:
    void OnCreate() override;

private:
    bool Open(POS pos, const glm::vec3& offset);
    /// The next app not installed, trying at most `tries` positions; none when
    /// there is none.
    std::optional<Vask::AppInfo> NextApp(int tries);
    /// Shows `app` in the frame (its video looping), or switches the frame's
    /// image off.
    void ShowApp(std::optional<Vask::AppInfo> app);
    void MoveOn();
};
