#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/game/levels/OnEventLevelHandler.h"

namespace Tamprig {

class FenceObj;
class Sheep;
class Wolf;

/// Protect-the-sheep level: opens with a slow pan from the last pile back to the first; a
/// won level fences the piles in and the sheep cheers; a lost one lets the wolf eat the sheep.
class ProtectSheepLevelHandler : public OnEventLevelHandler {
public:
    /// Speed of the pans to the first pile and to the sheep.
    static constexpr float SLOW_VIEW_SPEED = 0.25f;
    /// The wolf stops this far to the sheep's right, in the shared parent's units.
    static constexpr float WOLF_EAT_OFFSET = 0.5f;
    /// Units per second the wolf runs.
    static constexpr float WOLF_SPEED = 15.0f;

    engine::Ref<FenceObj> m_template;
    engine::Ref<Sheep> m_sheep;
    engine::Ref<Wolf> m_wolf;
    VINTREL_FIELDS(ProtectSheepLevelHandler, m_template, m_sheep, m_wolf)

    void LevelSetUp(LevelEntity& entity) override;
    void OnLevelFinished(LevelEntity& entity) override;
    void OnLevelFailed(LevelEntity& entity) override;

    engine::Routine WolfEatSheep();

private:
    void SheepView(LevelEntity& entity, float delay);
    void PutFences(LevelEntity& entity);
};

}  // namespace Tamprig
