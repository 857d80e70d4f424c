#include "src/game/TUTHandler.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/game/PileEntity.h"

VINTREL_COMPONENT(Tamprig::TUTHandler)

namespace Tamprig {

void TUTHandler::OnCreate() {
    if (m_holdToDrillHolder) m_holdToDrillHolder->SetActive(false);
    if (m_releaseToStopHolder) m_releaseToStopHolder->SetActive(false);
}

void TUTHandler::SetUp(PileEntity* entity) {
    m_target.Reset(entity);
    if (!entity) return;
    const glm::vec3 pile_pos = entity->GetTransform().GetPosition();
    if (m_mask) m_mask->SetPosition(pile_pos);
    if (m_holder && entity->m_holder) m_holder->SetPosition(entity->m_holder->GetPosition());
    if (m_holdToDrillHolder) m_holdToDrillHolder->SetActive(true);
    if (m_releaseToStopHolder) m_releaseToStopHolder->SetActive(false);

    // The overlay's scale turns world units into UI units.
    const float s = GetTransform().GetLocalScale().x;
    if (s == 0.0f || !entity->m_failMarker) return;
    const float fail_y = entity->m_failMarker->GetPosition().y;
    if (m_failRect) m_failRect->SetSizeWithCurrentAnchors(1, std::abs(fail_y - pile_pos.y) / s);
    if (m_successRect && entity->m_perfectMarker)
        m_successRect->SetSizeWithCurrentAnchors(1, std::abs(fail_y - entity->m_perfectMarker->GetPosition().y) / s);
}

void TUTHandler::ShowReleaseToStopDrill() {
    if (m_holdToDrillHolder) m_holdToDrillHolder->SetActive(false);
    if (m_releaseToStopHolder) m_releaseToStopHolder->SetActive(true);
}

void TUTHandler::HideHints() {
    if (m_holdToDrillHolder) m_holdToDrillHolder->SetActive(false);
    if (m_releaseToStopHolder) m_releaseToStopHolder->SetActive(false);
}

void TUTHandler::OnUpdate() {
    if (m_target && m_holder && m_target->m_holder) m_holder->SetPosition(m_target->m_holder->GetPosition());
}

}  // namespace Tamprig
