#include "src/game/levels/DiamondDrillLevelHandler.h"

#include "engine/assets/ComponentRegistry.h"
#include "src/game/LevelEntity.h"
#include "src/game/PileEntity.h"
#include "src/game/levels/DiamondZone.h"

namespace Tamprig {

void DiamondDrillLevelHandler::OnLevelFinished(LevelEntity& entity) {
    if (entity.m_moveHelper) entity.m_moveHelper->SetDesiredView(m_finishedView, false, FINISH_DELAY);
    StartRoutine(HideAllScrews(entity));
}

engine::Routine DiamondDrillLevelHandler::HideAllScrews(LevelEntity& entity) {
    const engine::Ref<LevelEntity> level(&entity);  // the level may go before the wait ends
    co_await engine::Seconds{FINISH_DELAY};
    if (m_diamondZone) m_diamondZone->DoExplosion();
    if (!level) co_return;
    for (const auto& pile : level->m_piles)
        if (pile) pile->GetObject().SetActive(false);
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::DiamondDrillLevelHandler)
