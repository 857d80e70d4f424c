#pragma once

#include "src/game/levels/OnEventLevelHandler.h"

namespace Tamprig {

/// Hot-spring level: the machine lets go of each well-driven pile at once.
class HotSpringsLevelHandler : public OnEventLevelHandler {
public:
    void LevelSetUp(LevelEntity& entity) override { (void)entity; }
    void OnDriveGood(LevelEntity& entity) override;
    void OnNextPile(LevelEntity& entity) override { (void)entity; }
    void OnLevelFinished(LevelEntity& entity) override { (void)entity; }
    void OnLevelFailed(LevelEntity& entity) override { (void)entity; }
};

}  // namespace Tamprig
