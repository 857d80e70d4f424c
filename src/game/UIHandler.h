#pragma once

#include <string_view>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/TextElement.h"
#include "src/game/UILevelProgress2.h"

namespace Tamprig {

class LevelEntity;

/// The in-game HUD: home, win, lose and revive screens, the level caption, the vibration
/// toggle and the pile strip. Answers the level controller whether a result screen is up and
/// whether the finger is on a HUD control; its buttons replay, toggle vibration and ask for a
/// rewarded video to revive.
class UIHandler : public engine::Component {
public:
    engine::Ref<engine::GraphicRaycaster> m_raycaster;
    engine::Ref<engine::SceneObject> m_loseUI;
    engine::Ref<engine::SceneObject> m_winUI;
    engine::Ref<engine::SceneObject> m_homeUI;
    engine::Ref<engine::SceneObject> m_reviveUI;
    /// The vibration-off mark on the vibration button.
    engine::Ref<engine::SceneObject> m_vibrateOff;
    engine::Ref<UILevelProgress2> m_levelProgressMeter;
    /// Rich text: the caption's size tags set "Level" small above a large number.
    engine::Ref<engine::TextElement> m_currLvlText;
    /// The controls bound to the handlers below when the HUD is created; each optional.
    engine::Ref<engine::Button> m_playButton;
    engine::Ref<engine::Button> m_vibrateButton;
    engine::Ref<engine::Button> m_reviveButton;
    engine::Ref<engine::Button> m_reviveNoThanksButton;
    VINTREL_FIELDS(UIHandler, m_raycaster, m_loseUI, m_winUI, m_homeUI, m_reviveUI, m_vibrateOff, m_levelProgressMeter,
                   m_currLvlText, m_playButton, m_vibrateButton, m_reviveButton, m_reviveNoThanksButton)

    /// Resets the screens for a level start: the strip for the level's piles (hidden in the
    /// tutorial), the home screen (not in the tutorial) and the caption. A missing level only
    /// skips the strip.
    void SetUp(LevelEntity* le, bool isTUT);
    /// Hides the home, lose, revive and win screens (the run started, or was revived).
    void OnGameStarted();
    void ShowReviveUI();
    /// These two also hide the pile strip and the revive screen.
    void ShowLoseUI();
    void ShowWinUI();

    /// The win or the lose screen is up.
    bool IsShowingResult() const { return IsWinUIShowing() || IsLoseUIShowing(); }
    /// The win or the lose screen has been up for RESULT_PRESS_DELAY, so a tap on it is meant
    /// for it and not the tail of the player's tapping through the run; a tap on a button of
    /// the screen itself (its share button) is the button's.
    bool IsResultTappable() const;
    bool IsWinUIShowing() const;
    bool IsLoseUIShowing() const;
    /// Whether any HUD element lies under the pointer's current position.
    bool IsClickedOnUI() const;

    // Button handlers, bound to the HUD's controls in the scene.
    void OnPlayButtonClicked();
    void OnVibrateButtonClicked();
    /// Hides the offer and, when a rewarded video is ready, asks for it; a watched video revives.
    void OnReviveButtonClicked();
    void OnReviveNoThanksButtonClicked();
    /// The region check (see Vask::RegionCheck): starts unless one is running or has been
    /// answered in this run. Nothing in the game calls it; a HUD control or an animation
    /// event may.
    void CheckGameLoseWin();
    /// A check is running or has received an answer with a country code. One flag for every
    /// HUD of the run (kept in the world), so a scene reload does not reset it; a check cut
    /// off by its HUD's destruction before the answer puts it down again.
    static bool& m_checked();

    /// Design event sent when a revive is granted, followed by the level id ("Revive_Level-3").
    static constexpr std::string_view REVIVE_EVENT_PREFIX = "Revive_";
    /// Seconds of unscaled time a result screen or the revive offer ignores presses after it
    /// appears.
    static constexpr float RESULT_PRESS_DELAY = 0.4f;
    /// Shows the vibration button's off mark when the stored switch is off.
    void RefreshVibrateMark();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnReviveRewardedCallback(bool success);
    /// The vibration switch is shown with the home and result screens, never during a run,
    /// where a press on it would be a drive.
    void ShowVibrateButton(bool shown);
    /// Whether the pointer lies on a button inside the win or the lose screen.
    bool IsOnResultButton() const;
    void Bind(const engine::Ref<engine::Button>& button, void (UIHandler::*handler)());

    double m_resultShownAt = 0;  // unscaled seconds
};

}  // namespace Tamprig
