#include "src/game/levels/FurnitureLevelHandler.h"

#include "engine/assets/ComponentRegistry.h"
#include "src/game/LevelEntity.h"
#include "src/game/PileEntity.h"

namespace Tamprig {

void FurnitureLevelHandler::OnLevelFinished(LevelEntity& entity) {
    if (entity.m_moveHelper) entity.m_moveHelper->SetDesiredView(m_finishedView, false, FINISH_DELAY);
}

engine::Routine FurnitureLevelHandler::HideAllScrews(LevelEntity& entity) {
    const engine::Ref<LevelEntity> level(&entity);
    co_await engine::Seconds{FINISH_DELAY};
    if (!level) co_return;
    for (const auto& pile : level->m_piles)
        if (pile) pile->GetObject().SetActive(false);
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::FurnitureLevelHandler)
