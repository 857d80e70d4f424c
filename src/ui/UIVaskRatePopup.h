#pragma once

#include <string_view>

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextElement.h"
#include "src/ui/UIPage.h"

/// The two-stage rating prompt: first "Do you like the game?", later a store rating. A stage
/// opens only on the 5th request after the previous one (requests counted per run), each stage
/// opens once ever (remembered in the preferences), and nothing opens again once the player
/// rated or chose "ExitButton". While a stage is open the game's clock stands still.
class UIVaskRatePopup : public UIPage {
public:
    /// Requests needed in a run before a stage opens.
    static constexpr int REQUESTS_PER_STAGE = 5;
    /// Preferences key: 1 once the rating stage was shown or the player answered for good.
    static constexpr std::string_view VASK_GAME_RATED = "VASK_GAME_RATED";
    /// Preferences key: 1 once the liking stage was shown.
    static constexpr std::string_view VASK_GAME_LIKE = "VASK_GAME_DO_YOU_LIKE";
    static constexpr std::string_view QUESTION_FORMAT = "Do you like {0} ?";
    static constexpr std::string_view GAME_NAME = "Vintrel";

    /// The page; cleared when it is destroyed.
    static engine::Ref<UIVaskRatePopup> _i;

    engine::Ref<engine::Image> m_gamIcon;
    engine::Ref<engine::Image> m_gamIconRate;
    /// The first stage's question.
    engine::Ref<engine::TextElement> m_rateText;
    bool m_likeShown = false;
    bool m_rateShown = false;
    engine::Ref<engine::SceneObject> m_doYouLikeBar;
    engine::Ref<engine::SceneObject> m_rateBar;
    VINTREL_FIELDS_EXTEND(UIVaskRatePopup, UIPage, m_gamIcon, m_gamIconRate, m_rateText, m_likeShown, m_rateShown, m_doYouLikeBar,
                          m_rateBar)

    /// Requests to show the prompt since the last reset in this run (0 when a run starts).
    static int& RateCount();

    /// False without the page; otherwise asks it to open and tells whether it did.
    static bool ShowRatePopup();

    /// Closing restores the clock. Opening counts a request and opens a stage only as the
    /// counting rules allow.
    void Enable(bool bEnable) override;
    void OnButtonClicked(engine::Button* button) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    /// The page step runs after every frame's updates instead.
    void OnUpdate() override {}
    void OnLateUpdate() override;

private:
    void MarkAsRated();
    void Close();
};
