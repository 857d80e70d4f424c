#include "bench/peer_scene/PeerSceneDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

VINTREL_COMPONENT(Bench::PeerSceneDriver)

namespace Bench {

void PeerSceneDriver::OnStart() {
    m_rest.clear();
    for (const auto& pile : m_piles) m_rest.push_back(pile ? pile->GetLocalPosition() : glm::vec3(0.0f));
    FollowCurrentPile();
}

void PeerSceneDriver::OnUpdate() {
    if (m_piles.empty()) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    m_phaseTime += dt;
    if (m_holding) {
        Hold(dt);
        if (m_phaseTime >= HOLD_SECONDS) {
            m_phaseTime -= HOLD_SECONDS;
            m_holding = false;
            if (m_stage) m_stage->SetLocalPosition(glm::vec3(0.0f));
        }
    } else if (m_phaseTime >= RELEASE_SECONDS) {
        m_phaseTime -= RELEASE_SECONDS;
        m_holding = true;
        MoveToNextPile();
    }
    FollowCurrentPile();
}

void PeerSceneDriver::Hold(float dt) {
    if (engine::Transform* pile = m_piles[static_cast<std::size_t>(m_current)].Get()) {
        glm::vec3 top = pile->GetLocalPosition();
        top.y = std::max(top.y - SINK_SPEED * dt, m_groundLine + STOP_ABOVE_GROUND);
        pile->SetLocalPosition(top);
    }
    if (m_stage) m_stage->SetLocalPosition({SHAKE_AMPLITUDE * std::sin(m_phaseTime * SHAKE_RATE), 0.0f, 0.0f});
}

void PeerSceneDriver::MoveToNextPile() {
    m_current = (m_current + 1) % static_cast<int>(m_piles.size());
    if (m_current == 0) ResetPiles();
}

void PeerSceneDriver::ResetPiles() {
    for (std::size_t i = 0; i < m_piles.size() && i < m_rest.size(); ++i)
        if (m_piles[i]) m_piles[i]->SetLocalPosition(m_rest[i]);
}

void PeerSceneDriver::FollowCurrentPile() {
    if (m_piles.empty()) return;
    const engine::Transform* pile = m_piles[static_cast<std::size_t>(m_current)].Get();
    if (!pile) return;
    const glm::vec3 top = pile->GetLocalPosition();
    if (m_machine) m_machine->SetLocalPosition(top);
    if (m_dust) m_dust->GetTransform().SetLocalPosition({top.x, m_groundLine, 0.0f});
}

}  // namespace Bench
