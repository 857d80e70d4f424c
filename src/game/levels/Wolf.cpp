#include "src/game/levels/Wolf.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/presentation/SkelHelper.h"

namespace Tamprig {

void Wolf::Win() {
    if (!m_skelHelper) return;
    m_skelHelper->SetAnimation(0, m_preEatAnim, false);
    StartRoutine(EatWhenReady());
}

void Wolf::Lose() {
    if (m_skelHelper) m_skelHelper->SetAnimation(0, m_loseAnim, false);
}

engine::Routine Wolf::EatWhenReady() {
    while (m_skelHelper && m_skelHelper->IsAnimationRunning()) co_await engine::NextFrame{};
    if (!m_skelHelper) co_return;
    m_skelHelper->SetAnimation(0, m_eatAnim, true);
    GetWorld().TraceEvent("wolf", {{"step", "eat"}});
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::Wolf)
