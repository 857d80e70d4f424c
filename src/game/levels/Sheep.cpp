#include "src/game/levels/Sheep.h"

#include "engine/assets/ComponentRegistry.h"
#include "src/presentation/SkelHelper.h"

namespace Tamprig {

void Sheep::Win() {
    if (m_skelHelper) m_skelHelper->SetAnimation(0, m_winAnim, true);
}

void Sheep::Lose() {
    if (m_skelHelper) m_skelHelper->SetAnimation(0, m_loseAnim, true);
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::Sheep)
