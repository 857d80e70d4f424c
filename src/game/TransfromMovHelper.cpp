#include "src/game/TransfromMovHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/motion/Math.h"

namespace Tamprig {

namespace {

// The engine's vector equality: squared distance below 1e-10.
bool NearlyEqual(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

float NormalizeComponent(float a) {
    if (a < -180.0f) return a + 360.0f;
    if (a > 180.0f) return a - 360.0f;
    return a;
}

TransfromMovHelper* FindRig() {
    engine::World* world = engine::World::Current();
    return world ? world->FindObjectOfType<TransfromMovHelper>() : nullptr;
}

constexpr float MOVE_SMOOTH_TIME = 0.15f;
constexpr float ROTATE_SMOOTH_TIME = 0.2f;
constexpr float SCALE_SMOOTH_TIME = 0.2f;
constexpr float MOVE_DONE_DISTANCE = 0.05f;
constexpr float ROTATE_DONE_DEGREES = 1.0f;
// Deepest pull-back, reached for rolls of 90 degrees or more.
constexpr float ROLL_PULL_BACK = 4.0f;

}  // namespace

// ---- View ---------------------------------------------------------------------------------

bool TransfromMovHelper::View::IsDefault() const {
    return NearlyEqual(LocalPos, glm::vec3(0.0f)) && NearlyEqual(LocalAngle, glm::vec3(0.0f));
}

void TransfromMovHelper::View::CopyFrom(const View& v) {
    LocalPos = v.LocalPos;
    LocalAngle = v.LocalAngle;
    LocalScale = v.LocalScale;
}

bool TransfromMovHelper::View::GetValues() {
    if (!UpdateValue) return false;
    TransfromMovHelper* rig = FindRig();
    if (!rig) return false;
    const engine::Transform& t = rig->GetTransform();
    LocalPos = t.GetLocalPosition();
    LocalAngle = t.GetLocalEulerAngles();
    LocalScale = t.GetLocalScale();
    UpdateValue = false;
    return true;
}

bool TransfromMovHelper::View::ApplyValues() {
    if (!ApplyValue) return false;
    TransfromMovHelper* rig = FindRig();
    if (!rig) return false;
    engine::Transform& t = rig->GetTransform();
    t.SetLocalPosition(LocalPos);
    t.SetLocalEulerAngles(LocalAngle);
    t.SetLocalScale(LocalScale);
    ApplyValue = false;
    return true;
}

// ---- rig ----------------------------------------------------------------------------------

void TransfromMovHelper::OnCreate() {
    m_view.LocalPos = GetTransform().GetLocalPosition();
    m_view.LocalAngle = GetTransform().GetLocalEulerAngles();
}

void TransfromMovHelper::SetDesiredView(View& v, bool reset, float delayTime) {
    m_delayTimer = delayTime;
    v.LocalAngle = NormalizeAngle(v.LocalAngle);
    m_view = v;
    engine::Transform& t = GetTransform();
    if (reset) {
        t.SetLocalPosition(v.LocalPos);
        t.SetLocalScale(v.LocalScale);
        t.SetLocalEulerAngles(v.LocalAngle);
    }
    m_angleOffset = std::abs(v.LocalAngle.z - NormalizeAngle(t.GetLocalEulerAngles()).z);
}

void TransfromMovHelper::SetDesiredView(View& v, const glm::vec3& localPosExtra, const glm::vec3& localAngle) {
    v.LocalAngle = NormalizeAngle(v.LocalAngle);
    m_view = v;
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(v.LocalPos + localPosExtra);
    t.SetLocalScale(v.LocalScale);
    t.SetLocalEulerAngles(NormalizeAngle(localAngle + v.LocalAngle));
    m_angleOffset = std::abs(v.LocalAngle.z - NormalizeAngle(t.GetLocalEulerAngles()).z);
}

bool TransfromMovHelper::IsMoveDone(float extra) const {
    return glm::distance(GetTransform().GetLocalPosition(), m_view.LocalPos + m_offset) < extra + MOVE_DONE_DISTANCE;
}

bool TransfromMovHelper::IsRotateDone(float extra) const {
    const glm::vec3 d = NormalizeAngle(GetTransform().GetLocalEulerAngles()) - NormalizeAngle(m_view.LocalAngle);
    return glm::length(d) < extra + ROTATE_DONE_DEGREES;
}

bool TransfromMovHelper::IsFinished() const { return IsMoveDone(0) && IsRotateDone(0) && m_delayTimer <= 0; }

bool TransfromMovHelper::IsAlmostFinished() const { return IsMoveDone(1) && IsRotateDone(5); }

glm::vec3 TransfromMovHelper::NormalizeAngle(const glm::vec3& v) {
    return {NormalizeComponent(v.x), NormalizeComponent(v.y), NormalizeComponent(v.z)};
}

void TransfromMovHelper::OnLateUpdate() {
    const float dt = GetWorld().GetTime().DeltaTime();
    if (m_delayTimer > 0) {
        m_delayTimer -= dt;
        return;
    }
    Move(dt);
}

void TransfromMovHelper::Move(float dt) {
    engine::Transform& t = GetTransform();
    const float k = 1.0f / std::max(m_speedFactor * m_view.m_speedFactor, 0.001f);
    const glm::vec3 target = m_view.LocalPos + m_localPosOffset + m_offset;

    const glm::vec3 pos = Math::SmoothDamp(t.GetLocalPosition(), target, m_vel, k * MOVE_SMOOTH_TIME, dt);
    const glm::vec3 angles = Math::SmoothDamp(NormalizeAngle(t.GetLocalEulerAngles()), NormalizeAngle(m_view.LocalAngle),
                                              m_rotVel, k * ROTATE_SMOOTH_TIME, dt);
    const glm::vec3 scale = Math::SmoothDamp(t.GetLocalScale(), m_view.LocalScale, m_scaleVel, k * SCALE_SMOOTH_TIME, dt);
    t.SetLocalPosition(pos);
    t.SetLocalEulerAngles(angles);
    t.SetLocalScale(scale);

    if (m_angleOffset >= 0.001f) {
        const float depth = std::clamp(m_angleOffset / 90.0f, 0.0f, 1.0f) * -ROLL_PULL_BACK;
        m_localPosOffset.z = depth * std::sin(Math::PIf * std::abs(angles.z - m_view.LocalAngle.z) / m_angleOffset);
    } else {
        m_localPosOffset.z = 0;
    }
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::TransfromMovHelper)
