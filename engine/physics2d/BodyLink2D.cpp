#include "engine/physics2d/BodyLink2D.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/internal/Box2D.h"

namespace engine {

namespace {

bool IsAboutZ(const glm::quat& q) { return std::abs(q.x) < 1e-6f && std::abs(q.y) < 1e-6f; }

/// `rotation` with its rotation about z replaced by `angle` radians; a tilt about x or y stays.
glm::quat WithAngle(const glm::quat& rotation, float angle) {
    if (IsAboutZ(rotation)) return glm::angleAxis(angle, glm::vec3(0, 0, 1));
    glm::vec3 euler = Transform::EulerFromQuat(rotation);
    euler.z = glm::degrees(angle);
    return Transform::QuatFromEuler(euler);
}

}  // namespace

float BodyLink2D::AngleOf(const glm::quat& rotation) {
    if (IsAboutZ(rotation)) return 2.0f * std::atan2(rotation.z, rotation.w);
    return glm::radians(Transform::EulerFromQuat(rotation).z);
}

void BodyLink2D::Create(PhysicsWorld2D& physics, const Transform& transform, BodyType2D type, Component& owner) {
    Destroy();
    const glm::vec3 position = transform.GetPosition();
    b2BodyDef def;
    def.type = box2d::ToB2(type);
    def.position.Set(position.x, position.y);
    def.angle = AngleOf(transform.GetRotation());
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&owner);
    m_body = box2d::FromB2(physics.GetSimulation().CreateBody(&def));
    m_physics = &physics;
    Record(transform);
}

void BodyLink2D::Destroy() {
    if (m_body && m_physics) m_physics->GetSimulation().DestroyBody(box2d::ToB2(m_body));
    Forget();
}

void BodyLink2D::Forget() {
    m_body = nullptr;
    m_physics = nullptr;
}

void BodyLink2D::PushIfMoved(const Transform& transform) {
    if (!m_body) return;
    const glm::vec3 position = transform.GetPosition();
    const glm::quat rotation = transform.GetRotation();
    if (position == m_position && rotation == m_rotation) return;
    // A pure move keeps the body's own angle, which may have run past a full turn.
    const float angle = rotation == m_rotation ? box2d::ToB2(m_body)->GetAngle() : AngleOf(rotation);
    box2d::ToB2(m_body)->SetTransform(b2Vec2(position.x, position.y), angle);
    box2d::ToB2(m_body)->SetAwake(true);
    m_position = position;
    m_rotation = rotation;
    m_bodyPosition = box2d::ToGlm(box2d::ToB2(m_body)->GetPosition());
    m_bodyAngle = box2d::ToB2(m_body)->GetAngle();
}

void BodyLink2D::Pull(Transform& transform) {
    if (!m_body) return;
    const b2Vec2 position = box2d::ToB2(m_body)->GetPosition();
    const float angle = box2d::ToB2(m_body)->GetAngle();
    const bool moved = position.x != m_bodyPosition.x || position.y != m_bodyPosition.y;
    const bool turned = angle != m_bodyAngle;
    if (!moved && !turned) return;
    if (moved) transform.SetPosition({position.x, position.y, m_position.z});
    if (turned) transform.SetRotation(WithAngle(m_rotation, angle));
    Record(transform);
}

void BodyLink2D::Record(const Transform& transform) {
    m_position = transform.GetPosition();
    m_rotation = transform.GetRotation();
    m_bodyPosition = box2d::ToGlm(box2d::ToB2(m_body)->GetPosition());
    m_bodyAngle = box2d::ToB2(m_body)->GetAngle();
}

}  // namespace engine
