#include "src/game/levels/HotSpringsEntity.h"

#include "engine/assets/ComponentRegistry.h"
#include "src/presentation/CombineEffect.h"

namespace Tamprig {

void HotSpringsEntity::DriveGood() {
    if (m_waterEffect) m_waterEffect->Play();
}

void HotSpringsEntity::OnDeactivated() {
    if (m_waterEffect) m_waterEffect->Stop(false);
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::HotSpringsEntity)
