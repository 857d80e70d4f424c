#include "src/game/levels/OilPileEntity.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/game/levels/DrillOilWater.h"
#include "src/game/levels/OilZone.h"
#include "src/presentation/CombineEffect.h"

namespace Tamprig {

void OilPileEntity::DriveGood() {
    if (m_oilEffect) m_oilEffect->Play();
    if (m_zoneOwned && m_zoneOwned->m_water && m_holder) {
        m_zoneOwned->m_water->GoDown(m_holder->GetPosition());
        // "reached": the surface was already at the pile, so the fountain stops on the next frame.
        GetWorld().TraceEvent("oil_down", {{"pile", GetName()}, {"reached", m_zoneOwned->m_water->WasGoDown()}});
    }
}

void OilPileEntity::OnDeactivated() {
    if (m_oilEffect) m_oilEffect->Stop(false);
}

void OilPileEntity::OnUpdate() {
    if (m_oilEffect && m_oilEffect->IsPlaying() && m_zoneOwned && m_zoneOwned->m_water && m_zoneOwned->m_water->m_wasGoDown)
        m_oilEffect->Stop(false);
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::OilPileEntity)
