#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/game/TransfromMovHelper.h"
#include "src/game/levels/OnEventLevelHandler.h"

class DiamondZone;

namespace Tamprig {

/// Diamond-drill level: the piles are screws in a diamond picture; at the win the camera
/// moves to the finished view and the picture bursts as the screws vanish.
class DiamondDrillLevelHandler : public OnEventLevelHandler {
public:
    /// Seconds before the camera moves and the picture bursts.
    static constexpr float FINISH_DELAY = 0.5f;

    TransfromMovHelper::View m_finishedView;
    engine::Ref<DiamondZone> m_diamondZone;
    VINTREL_FIELDS(DiamondDrillLevelHandler, m_finishedView, m_diamondZone)

    void LevelSetUp(LevelEntity& entity) override { (void)entity; }
    void OnLevelFinished(LevelEntity& entity) override;
    void OnLevelFailed(LevelEntity& entity) override { (void)entity; }

    engine::Routine HideAllScrews(LevelEntity& entity);
};

}  // namespace Tamprig
