#include "src/game/levels/OilZone.h"

#include "engine/assets/ComponentRegistry.h"
#include "src/game/PileEntity.h"
#include "src/game/levels/DrillOilWater.h"

namespace Tamprig {

void OilZone::SetUp(const PileEntity& pile) {
    if (!m_rock) return;
    m_rock->SetPosition(pile.GetUnderPerfectPos());
    m_rock->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::OilZone)
