#include "src/game/levels/FenceObj.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "src/game/Helper.h"

namespace Tamprig {

void FenceObj::Connect(const glm::vec3& fromPos, const glm::vec3& toPos) {
    const float scale_x = GetTransform().GetLossyScale().x;
    const float angle = Helper::GetAngle({fromPos.x, fromPos.y, 0.0f}, {toPos.x, toPos.y, 0.0f}, {1.0f, 0.0f, 0.0f});
    if (m_spriteRenderer) {
        const glm::vec2 size = m_spriteRenderer->GetSize();
        const float length = std::hypot(fromPos.x - toPos.x, fromPos.y - toPos.y);
        m_spriteRenderer->SetSize({length / scale_x, size.y});
    }
    GetTransform().SetPosition({fromPos.x, fromPos.y, 0.0f});
    GetTransform().SetEulerAngles({0.0f, 0.0f, angle});
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::FenceObj)
