#include "src/game/levels/HotSpringsLevelHandler.h"

#include "engine/assets/ComponentRegistry.h"
#include "src/game/LevelManager.h"
#include "src/game/TamprigHandler.h"

namespace Tamprig {

void HotSpringsLevelHandler::OnDriveGood(LevelEntity& entity) {
    (void)entity;
    if (LevelManager::I && LevelManager::I->m_tamprig) LevelManager::I->m_tamprig->DriveDone();
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::HotSpringsLevelHandler)
