#pragma once

#include "engine/core/Component.h"

namespace Tamprig {

class LevelEntity;

/// The level type's hooks, on the level asset's root object. The base does nothing at any of
/// them, so a plain level needs no handler at all.
class OnEventLevelHandler : public engine::Component {
public:
    virtual void LevelSetUp(LevelEntity& entity) { (void)entity; }
    virtual void OnDriveGood(LevelEntity& entity) { (void)entity; }
    virtual void OnNextPile(LevelEntity& entity) { (void)entity; }
    virtual void OnLevelFinished(LevelEntity& entity) { (void)entity; }
    virtual void OnLevelFailed(LevelEntity& entity) { (void)entity; }
};

}  // namespace Tamprig
