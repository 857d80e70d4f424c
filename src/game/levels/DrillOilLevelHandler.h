#pragma once

#include "src/game/levels/OnEventLevelHandler.h"

namespace Tamprig {

/// Oil level: the camera keeps each pile centred and the machine lets go of each
/// well-driven pile at once.
class DrillOilLevelHandler : public OnEventLevelHandler {
public:
    /// Seconds the camera waits before moving on to the next pile.
    static constexpr float NEXT_PILE_VIEW_DELAY = 0.65f;

    void LevelSetUp(LevelEntity& entity) override;
    void OnDriveGood(LevelEntity& entity) override;
    void OnNextPile(LevelEntity& entity) override;
    void OnLevelFinished(LevelEntity& entity) override { (void)entity; }
    void OnLevelFailed(LevelEntity& entity) override { (void)entity; }

private:
    /// Centres the current pile horizontally in its own view record (changed in place).
    static void CenterPile(LevelEntity& entity, bool reset, float delayTime);
};

}  // namespace Tamprig
