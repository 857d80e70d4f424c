#include "src/presentation/SkelHelperRandomAnim.h"

#include <random>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

namespace Tamprig {

namespace {

// The pick is a draw in [0, this) taken modulo the list's length.
constexpr int PICK_RANGE = 1000000;

}  // namespace

void SkelHelperRandomAnim::OnStart() {
    if (!m_skel) m_skel.Reset(GetComponent<engine::SkeletonAnimation>());
    if (m_randomList.empty() || !m_skel || !m_skel->GetAnimationState()) return;
    std::uniform_int_distribution<int> draw(0, PICK_RANGE - 1);
    const std::size_t index = static_cast<std::size_t>(draw(GetWorld().GetRandom())) % m_randomList.size();
    if (!m_skel->GetAnimationState()->SetAnimation(0, m_randomList[index], true))
        GetWorld().GetLog().Error("[SkelHelperRandomAnim] " + GetObject().GetPath() + ": no animation \"" + m_randomList[index] +
                                  "\"");
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::SkelHelperRandomAnim)
