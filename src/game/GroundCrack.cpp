#include "src/game/GroundCrack.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "src/game/PileEntity.h"

namespace Tamprig {

void GroundCrack::OnUpdate() {
    PileEntity* pile = m_owned.Get();
    if (!pile || !pile->m_holder) return;
    const float depth = std::abs(pile->m_holder->GetLocalPosition().y);
    // A zero depth range would divide by zero: any sinking then counts as full depth.
    const float t = m_dis > 0 ? std::clamp(depth / m_dis, 0.0f, 1.0f) : (depth > 0 ? 1.0f : 0.0f);
    const float s = m_scaleRange.x + (m_scaleRange.y - m_scaleRange.x) * t;
    GetTransform().SetLocalScale({s, s, 1.0f});
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::GroundCrack)
