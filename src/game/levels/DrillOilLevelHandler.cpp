#include "src/game/levels/DrillOilLevelHandler.h"

#include "engine/assets/ComponentRegistry.h"
#include "src/game/LevelEntity.h"
#include "src/game/LevelManager.h"
#include "src/game/PileEntity.h"
#include "src/game/TamprigHandler.h"

namespace Tamprig {

void DrillOilLevelHandler::LevelSetUp(LevelEntity& entity) { CenterPile(entity, true, -1.0f); }

void DrillOilLevelHandler::OnDriveGood(LevelEntity& entity) {
    (void)entity;
    if (LevelManager::I && LevelManager::I->m_tamprig) LevelManager::I->m_tamprig->DriveDone();
}

void DrillOilLevelHandler::OnNextPile(LevelEntity& entity) { CenterPile(entity, false, NEXT_PILE_VIEW_DELAY); }

void DrillOilLevelHandler::CenterPile(LevelEntity& entity, bool reset, float delayTime) {
    PileEntity* pile = entity.m_currPile.Get();
    if (!pile || !entity.m_moveHelper) return;
    // Our rig is the camera itself, under the level: centring puts it over the pile's x.
    pile->m_view.LocalPos.x = pile->GetTransform().GetLocalPosition().x;
    entity.m_moveHelper->SetDesiredView(pile->m_view, reset, delayTime);
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::DrillOilLevelHandler)
