#include "src/game/TamprigHandler.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/audio/GameSounds.h"
#include "src/game/LevelEntity.h"
#include "src/game/TransfromMovHelper.h"
#include "src/motion/Math.h"
#include "src/presentation/CombineEffect.h"
#include "src/presentation/TamprigAnimation.h"

namespace Tamprig {

namespace {

constexpr glm::vec3 WORK_POSE{0.0f, 0.0f, 90.0f};
constexpr glm::vec3 FAILED_POSE{0.0f, 0.0f, 145.0f};
constexpr glm::vec3 DRIVE_DONE_POSE{0.0f, 0.0f, 115.0f};
constexpr glm::vec3 LEAN{0.0f, 0.0f, 45.0f};
constexpr float SMOOTH_TIME = 0.1f;
constexpr float ARRIVE_DISTANCE = 0.1f;
constexpr float ARRIVE_ANGLE = 2.5f;
constexpr float POSE_ANGLE = 2.5f;
// Share of a trip spent leaning forward.
constexpr float LEAN_PART = 0.7f;
constexpr float FALL_OUT_Y = -10.0f;
constexpr glm::vec3 WIN_DRIVE{10.0f, 0.0f, 0.0f};
// The drive-off starts backing up, then pulls away to the right.
constexpr glm::vec3 WIN_START_VELOCITY{-15.0f, 0.0f, 0.0f};
constexpr float WIN_SMOOTH_TIME = 0.65f;

glm::vec3 Normalized(const glm::vec3& angles) { return TransfromMovHelper::NormalizeAngle(angles); }

// Linear step of each angle toward `target` by `fraction` (clamped to 0..1).
glm::vec3 StepAngles(const glm::vec3& angles, const glm::vec3& target, float fraction) {
    return angles + (target - angles) * std::clamp(fraction, 0.0f, 1.0f);
}

float RandomRange(std::mt19937& rng, float low, float high) { return low + (high - low) * Math::Random01(rng); }

}  // namespace

void TamprigHandler::SetUp() {
    if (!m_rgBody) return;
    m_rgBody->SetBodyType(engine::BodyType2D::Kinematic);
    m_rbOrgPos = m_rgBody->GetTransform().GetLocalPosition();
}

void TamprigHandler::SetTarget(PileEntity* pileTarget, bool reset) {
    StopAllRoutines();
    m_pileTarget.Reset(pileTarget);
    m_isMoving = true;
    engine::Transform& tm = GetTransform();
    if (reset && pileTarget) {
        m_isMoving = false;
        tm.SetPosition(pileTarget->GetHeadPos());
        tm.SetEulerAngles(pileTarget->GetTransform().GetEulerAngles() - WORK_POSE);
    }
    m_moveDistance = pileTarget ? glm::distance(tm.GetPosition(), pileTarget->GetHeadPos()) : 0.0f;
    if (m_rgBody) {
        m_rgBody->SetBodyType(engine::BodyType2D::Kinematic);
        m_rgBody->GetTransform().SetLocalPosition(m_rbOrgPos);
    }
    if (CanStart()) ReportArrival();
}

void TamprigHandler::PlayAnim() {
    GameSounds::SetWorking(true);
    if (m_topAnim && !m_topAnim->IsEnabled()) m_topAnim->SetEnabled(true);
}

void TamprigHandler::StopAnim() {
    GameSounds::SetWorking(false);
    if (m_topAnim && m_topAnim->IsEnabled()) m_topAnim->SetEnabled(false);
}

bool TamprigHandler::CanStart() const { return m_pileTarget && !m_isMoving; }

void TamprigHandler::Win() {
    m_pileTarget.Reset();
    StartRoutine(WinRoutine());
}

void TamprigHandler::Lose(PileEntity::Result r) {
    m_pileTarget.Reset();
    if (r == PileEntity::Result::Over) {
        if (m_rgBody) {
            std::mt19937& rng = GetWorld().GetRandom();
            const float spin = RandomRange(rng, 75.0f, 85.0f) * 6.0f;
            const float sign = Math::Random01(rng) - 0.5f >= 0.0f ? 1.0f : -1.0f;
            m_rgBody->SetBodyType(engine::BodyType2D::Dynamic);
            m_rgBody->SetAngularVelocity(spin * sign);
            m_rgBody->AddForce(glm::vec2(0.0f, 1.0f) * RandomRange(rng, 10.0f, 20.0f), engine::ForceMode2D::Impulse);
        }
        StartRoutine(FallRoutine());
        return;
    }
    StartRoutine(PoseRoutine(FAILED_POSE));
}

void TamprigHandler::DriveDone() {
    m_pileTarget.Reset();
    StartRoutine(PoseRoutine(DRIVE_DONE_POSE));
}

void TamprigHandler::PlayScrewedSussessEffect() {
    if (!m_pileTarget || !m_finishDrillEffect) return;
    m_finishDrillEffect->Stop(true);
    m_finishDrillEffect->Play(m_pileTarget->GetTransform().GetPosition(), nullptr);
}

void TamprigHandler::OnUpdate() {
    if (!m_pileTarget) return;
    // Every frame, before arrival too, so an interrupted ending eases back to work.
    EasePose();
    // The pile is still sliding in.
    if (!m_pileTarget->CanStart()) return;

    const glm::vec3 rotation = Normalized(m_pileTarget->GetTransform().GetEulerAngles() - WORK_POSE);
    const glm::vec3 seat = m_pileTarget->GetHeadPos();
    const float dt = GetWorld().GetTime().DeltaTime();
    if (m_isMoving) UpdateTravel(seat, rotation, dt);
    else UpdateSeated(seat, rotation, dt);
}

void TamprigHandler::EasePose() {
    if (!m_rgBody) return;
    engine::Transform& body = m_rgBody->GetTransform();
    body.SetLocalEulerAngles(StepAngles(Normalized(body.GetLocalEulerAngles()), WORK_POSE, 0.1f));
}

void TamprigHandler::UpdateSeated(const glm::vec3& seat, const glm::vec3& rotation, float dt) {
    GetTransform().SetPosition(seat);
    TurnToward(rotation, dt);
    if (m_holder) m_holder->SetLocalEulerAngles(StepAngles(m_holder->GetLocalEulerAngles(), glm::vec3(0.0f), dt * 6.0f));
}

void TamprigHandler::UpdateTravel(const glm::vec3& seat, const glm::vec3& rotation, float dt) {
    engine::Transform& tm = GetTransform();
    tm.SetPosition(Math::SmoothDamp(tm.GetPosition(), seat, m_posVel, SMOOTH_TIME, dt));
    const float distance = glm::distance(tm.GetPosition(), seat);

    if (m_holder) {
        glm::vec3 tilt(0.0f);
        float rate = 5.0f;
        if (m_moveDistance >= 0.01f) {
            const float progress = std::clamp(1.0f - distance / m_moveDistance, 0.0f, 1.0f);
            tilt = progress < LEAN_PART ? LEAN : glm::vec3(0.0f);
            rate = progress < LEAN_PART ? 7.0f : 6.0f;
        }
        m_holder->SetLocalEulerAngles(StepAngles(m_holder->GetLocalEulerAngles(), tilt, dt * rate));
    }

    TurnToward(rotation, dt);

    // Both close: near the seat but still turned is not there yet.
    const float turn_left = glm::length(Normalized(tm.GetEulerAngles()) - rotation);
    if (distance <= ARRIVE_DISTANCE && turn_left <= ARRIVE_ANGLE) {
        m_isMoving = false;
        ReportArrival();
    }
}

void TamprigHandler::TurnToward(const glm::vec3& rotation, float dt) {
    engine::Transform& tm = GetTransform();
    tm.SetEulerAngles(Math::SmoothDamp(Normalized(tm.GetEulerAngles()), rotation, m_angleVel, SMOOTH_TIME, dt));
}

void TamprigHandler::ReportArrival() {
    int index = -1;
    if (const LevelEntity* level = m_pileTarget->GetObject().GetComponentInParent<LevelEntity>()) {
        const auto& piles = level->m_piles;
        const auto found = std::find(piles.begin(), piles.end(), m_pileTarget);
        if (found != piles.end()) index = static_cast<int>(found - piles.begin());
    }
    GetWorld().TraceEvent("machine_arrived", {{"pile", index}});
}

engine::Routine TamprigHandler::WinRoutine() {
    co_await engine::Seconds{0.2f};
    engine::Transform& tm = GetTransform();
    const glm::vec3 destination = tm.GetPosition() + WIN_DRIVE;
    m_posVel = WIN_START_VELOCITY;
    while (glm::distance(tm.GetPosition(), destination) > ARRIVE_DISTANCE) {
        tm.SetPosition(
            Math::SmoothDamp(tm.GetPosition(), destination, m_posVel, WIN_SMOOTH_TIME, GetWorld().GetTime().DeltaTime()));
        co_await engine::NextFrame{};
    }
    GetObject().SetActive(false);
}

engine::Routine TamprigHandler::FallRoutine() {
    while (m_rgBody && m_rgBody->GetTransform().GetPosition().y > FALL_OUT_Y) co_await engine::NextFrame{};
    GetObject().SetActive(false);
}

engine::Routine TamprigHandler::PoseRoutine(glm::vec3 angles) {
    const glm::vec3 target = Normalized(angles);
    while (m_rgBody) {
        engine::Transform& body = m_rgBody->GetTransform();
        const glm::vec3 current = Normalized(body.GetLocalEulerAngles());
        if (glm::length(current - target) <= POSE_ANGLE) {
            body.SetLocalEulerAngles(target);
            break;
        }
        body.SetLocalEulerAngles(Math::SmoothDamp(current, target, m_angleVel, SMOOTH_TIME, GetWorld().GetTime().DeltaTime()));
        co_await engine::NextFrame{};
    }
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::TamprigHandler)
