#include "src/game/PileEntity.h"

#include <glm/geometric.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/game/GroundCrack.h"
#include "src/game/PileTarget.h"
#include "src/motion/Math.h"
#include "src/presentation/CombineEffect.h"

namespace Tamprig {

namespace {

constexpr float REST_DISTANCE = 0.1f;
constexpr glm::vec3 MOVE_IN_OFFSET{5.0f, 0.0f, 0.0f};
constexpr float MOVE_IN_SPEED = 20.0f;

}  // namespace

void PileEntity::SetUp(int id) {
    m_orgPos = GetTransform().GetLocalPosition();
    GetObject().SetActive(!m_hideWhenStart);

    // Two orders per pile: each mask covers only its own sprite, later piles draw on top.
    const int order = id * 2;
    if (m_spriteRenderer) m_spriteRenderer->SetSortingOrder(order);
    if (m_maskSprite) {
        m_maskSprite->SetFrontSortingOrder(order + 1);
        m_maskSprite->SetBackSortingOrder(order - 1);
    }

    m_groundHole.Reset(GetComponentInChildren<GroundCrack>(true));
    if (m_groundHole) m_groundHole->m_owned.Reset(this);

    if (m_pileCrack) m_pileCrack->SetActive(false);
    if (auto* target = GetComponentInChildren<PileTarget>(true)) target->Place(*this, order + 1);
}

void PileEntity::StartMoveIn() {
    if (!m_hideWhenStart) {
        GetTransform().SetLocalPosition(m_orgPos);
        return;
    }
    GetTransform().SetLocalPosition(m_orgPos + MOVE_IN_OFFSET);
    GetObject().SetActive(true);
    StartRoutine(MoveIn());
}

bool PileEntity::CanStart() const { return glm::distance(GetTransform().GetLocalPosition(), m_orgPos) <= REST_DISTANCE; }

bool PileEntity::OnDrivePile() {
    if (m_holder) {
        glm::vec3 p = m_holder->GetLocalPosition();
        p.y -= GetSpeed() * GetWorld().GetTime().DeltaTime();
        m_holder->SetLocalPosition(p);
    }
    const Result r = GetResult();
    if (m_dustEffect) {
        if (r == Result::Over) {
            if (m_dustEffect->IsPlaying()) m_dustEffect->Stop(false);
        } else if (!m_dustEffect->IsPlaying()) {
            m_dustEffect->Play();
        }
    }
    return r != Result::Over;
}

PileEntity::Result PileEntity::OnDrivePileEnd() {
    if (m_dustEffect) m_dustEffect->Stop(false);
    return GetResult();
}

PileEntity::Result PileEntity::GetResult() const {
    // A height of exactly 0 is in the ground for the first three bands.
    const auto [fail, good, great, perfect] = GetMarkerHeights();
    if (fail > 0.0f) return Result::Failed;
    if (good > 0.0f) return Result::Good;
    if (great > 0.0f) return Result::Great;
    if (perfect >= PERFECT_DEPTH) return Result::Perfect;
    return Result::Over;
}

std::array<float, 4> PileEntity::GetMarkerHeights() const {
    // One inverse for the four markers (each InverseTransformPoint would invert it anew).
    const glm::mat4 to_local = GetTransform().GetWorldToLocal();
    auto height = [&to_local](const engine::Ref<engine::Transform>& marker) {
        return marker ? (to_local * glm::vec4(marker->GetPosition(), 1.0f)).y : 0.0f;
    };
    return {height(m_failMarker), height(m_goodMarker), height(m_greatMarker), height(m_perfectMarker)};
}

glm::vec3 PileEntity::GetHeadPos() const {
    return m_tamprigMarker ? m_tamprigMarker->GetPosition() : GetTransform().GetPosition();
}

glm::vec3 PileEntity::GetCenterPilePos() const {
    const glm::vec3 perfect = m_perfectMarker ? m_perfectMarker->GetPosition() : GetTransform().GetPosition();
    return (GetHeadPos() + perfect) * 0.5f;
}

glm::vec3 PileEntity::GetUnderPerfectPos() const {
    const float perfect_y = m_perfectMarker ? m_perfectMarker->GetPosition().y : 0.0f;
    const float holder_y = m_holder ? m_holder->GetPosition().y : 0.0f;
    return GetTransform().GetPosition() + glm::vec3(0.0f, -1.0f, 0.0f) * (perfect_y - holder_y);
}

void PileEntity::Fail() {
    if (m_pileCrack) m_pileCrack->SetActive(true);
}

void PileEntity::OnGroundCrack() {
    if (m_groundHole) m_groundHole->GetObject().SetActive(false);
}

void PileEntity::OnRevive() {
    if (m_groundHole) m_groundHole->GetObject().SetActive(true);
    if (m_pileCrack) m_pileCrack->SetActive(false);
}

void PileEntity::Revive() {
    if (m_holder) m_holder->SetLocalPosition(glm::vec3(0.0f));
}

float PileEntity::GetSpeed() const { return (DRIVE_SPEED + DRIVE_SPEED * MAX_SPEED_FACTOR * m_speedFactor) * DRIVE_SPEED_ADJUST; }

engine::Routine PileEntity::MoveIn() {
    engine::Transform& tm = GetTransform();
    while (glm::distance(tm.GetLocalPosition(), m_orgPos) > REST_DISTANCE) {
        const glm::vec3 p = tm.GetLocalPosition();
        tm.SetLocalPosition(p + Math::StepToDesiredVector3(p, m_orgPos, GetWorld().GetTime().DeltaTime() * MOVE_IN_SPEED));
        co_await engine::NextFrame{};
    }
    tm.SetLocalPosition(m_orgPos);
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::PileEntity)
