#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Routine.h"
#include "src/game/TransfromMovHelper.h"
#include "src/game/levels/OnEventLevelHandler.h"

namespace Tamprig {

/// Furniture level: the piles are screws into furniture parts; at the win the camera moves
/// to the finished piece and the screws stay in.
class FurnitureLevelHandler : public OnEventLevelHandler {
public:
    static constexpr float FINISH_DELAY = 0.5f;

    TransfromMovHelper::View m_finishedView;
    VINTREL_FIELDS(FurnitureLevelHandler, m_finishedView)

    void LevelSetUp(LevelEntity& entity) override { (void)entity; }
    void OnLevelFinished(LevelEntity& entity) override;
    void OnLevelFailed(LevelEntity& entity) override { (void)entity; }

    /// Hides every pile after the delay; nothing starts it.
    engine::Routine HideAllScrews(LevelEntity& entity);
};

}  // namespace Tamprig
