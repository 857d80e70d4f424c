#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/game/TransfromMovHelper.h"

namespace Tamprig {

class OnEventLevelHandler;
class PileEntity;

/// The root of one level asset: its piles in play order, the camera rig that frames them,
/// the current and previous pile, and the level type's hooks.
class LevelEntity : public engine::Component {
public:
    /// Found among the level's children at set-up.
    engine::Ref<TransfromMovHelper> m_moveHelper;
    /// The active piles in hierarchy order, found at set-up.
    std::vector<engine::Ref<PileEntity>> m_piles;
    /// Shown over the ground when a pile is driven too deep; optional.
    engine::Ref<engine::SceneObject> m_crackMask;
    /// None before the second pile.
    engine::Ref<PileEntity> m_prevPile;
    /// None after the last pile.
    engine::Ref<PileEntity> m_currPile;
    /// From the level's root object; none for a plain level.
    engine::Ref<OnEventLevelHandler> m_eventHandler;
    VINTREL_FIELDS(LevelEntity, m_crackMask)

    /// Gathers and sets up the piles and snaps the camera rig to the first pile's view.
    void SetUp();
    /// Moves on to the next pile; false when there is none.
    bool NextPile();
    PileEntity* GetCurrentPile() const { return m_currPile.Get(); }
    PileEntity* GetPrevPile() const { return m_prevPile.Get(); }
    /// The first pile's view record (level types change it in place).
    TransfromMovHelper::View& GetFirstView() const;
    /// The view of the last pile whose view is not the default one, else the first pile's.
    TransfromMovHelper::View& GetLastView() const;
    /// The level's shake for the current pile: along the machine's push, stronger for slow piles.
    glm::vec3 GetDriveDir() const;
    /// The object's name with every "Level" removed, as a decimal number; throws when it is not one.
    int GetLevelID() const;

    void OnDriveGood();
    void LevelFinished();
    void LevelFailed();
    /// Opens the crack at the current pile and hides every pile's ground hole.
    void GroundCrack();
    /// Hides the crack and gives every pile its revive.
    void Revive();
};

}  // namespace Tamprig
