#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/game/PileEntity.h"

namespace Tamprig {

class CombineEffect;
class JudgementFeedback;
class LevelEntity;
class TamprigHandler;
class TextPopupHandler;
class TUTHandler;
class UIHandler;

/// The controller of one level run: loads the level for the stored level number, then turns
/// the player's press, hold and release into driving and judging piles, from the first pile
/// to a win or a loss (with one revive through a rewarded advert).
class LevelManager : public engine::Component {
public:
    /// Pile-change delay: the camera rig waits this long before moving to the next pile's view.
    static constexpr float TAMPRIG_DELAY_TIMER = 0.2f;
    /// The running controller.
    static LevelManager* I;
    /// A plane as a normal and the distance from the origin along it.
    struct Plane {
        glm::vec3 normal{0.0f};
        float distance = 0.0f;
    };
    /// Scratch plane of GetWorldPos.
    static Plane _plane;

    engine::Ref<TamprigHandler> m_tamprig;
    engine::Ref<UIHandler> m_uiHandler;
    engine::Ref<CombineEffect> m_winEffect;
    engine::Ref<TextPopupHandler> m_textPopupHandler;
    engine::Ref<TUTHandler> m_tutHandler;
    engine::Ref<LevelEntity> m_currentLevel;
    bool m_isMovedToNextObj = false;
    bool m_isFinished = false;
    int m_pileCount = 0;
    bool m_isGameStarted = false;
    bool m_isVibrated = false;
    engine::Ref<CombineEffect> m_finishDrillEffect;
    bool m_isReviveShown = false;
    bool m_isTUTLevel = false;
    VINTREL_FIELDS(LevelManager, m_tamprig, m_uiHandler, m_winEffect, m_textPopupHandler, m_tutHandler, m_currentLevel,
                   m_finishDrillEffect)

    /// Continues a lost run at the same pile.
    void Revive();
    /// Reloads the active scene: a new level run.
    void Replay();
    /// Hides the revive screen and asks for the rewarded video.
    void ShowVideo();
    /// Where the main camera's ray through a screen point meets the plane z = `z`.
    static glm::vec3 GetWorldPos(glm::vec2 screenPosition, float z);
    /// True once the level asset could not be loaded: the run cannot go on (the loader has
    /// reported why).
    bool HasLevelFailedToLoad() const { return m_levelFailedToLoad; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    /// The pointer as the level run takes it: a press that lands on an open toolkit page
    /// belongs to that page for as long as it lasts, and while a modal page is open the run
    /// takes no press (a drive in progress counts as released).
    struct Pointer {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    Pointer ReadPointer();
    /// The run's precision feedback, when the scene has one.
    JudgementFeedback* Feedback() const;

    void Lose(PileEntity::Result r);
    void Win();
    void OnScore();
    bool LoadLevel();
    void ShakeLevel(float amplitude);
    engine::Routine LoseRoutine(PileEntity::Result r);
    engine::Routine WinRoutine();

    bool m_pressOnPage = false;
    bool m_levelFailedToLoad = false;
};

}  // namespace Tamprig
