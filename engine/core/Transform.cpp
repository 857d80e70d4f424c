#include "engine/core/Transform.h"

#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/core/internal/WorldInternals.h"

namespace engine {

namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod can return 360 - epsilon rounding to 360 after the addition.
    return d >= 360.0f ? 0.0f : d;
}

glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) out[i] = std::abs(b[i]) > 1e-12f ? a[i] / b[i] : 0.0f;
    return out;
}

}  // namespace

glm::quat Transform::QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& q) {
    // Inverse of R = Ry * Rx * Rz. glm matrices are column-major: m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float m12 = m[2][1];
    float x, y, z;
    if (std::abs(m12) < 0.9999999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: z and y turn about the same axis, keep it all in y.
        x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    const glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(deg.x), Wrap360(deg.y), Wrap360(deg.z)};
}

glm::vec3 Transform::EulerOf(const glm::quat& q) const {
    if (m_eulerKnown && std::memcmp(&q, &m_eulerOfQuat, sizeof q) == 0) return m_eulerAnswer;
    m_eulerOfQuat = q;
    m_eulerAnswer = EulerFromQuat(q);
    m_eulerKnown = true;
    return m_eulerAnswer;
}

glm::quat Transform::QuatOf(const glm::vec3& degrees) const {
    if (m_quatKnown && std::memcmp(&degrees, &m_quatOfEuler, sizeof degrees) == 0) return m_quatAnswer;
    m_quatOfEuler = degrees;
    m_quatAnswer = QuatFromEuler(degrees);
    m_quatKnown = true;
    return m_quatAnswer;
}

Transform* Transform::GetParent() const {
    SceneObject* parent = GetObject().GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

glm::mat4 Transform::GetLocalMatrix() const { return LocalMatrix(); }

const glm::mat4& Transform::LocalMatrix() const {
    if (!m_localStale) return m_localCache;
    // Translation x rotation x scale, written out: the rotation's columns scaled, the
    // position as the last column (two full matrix products were most of a frame's work).
    glm::mat4& m = m_localCache;
    m = glm::mat4_cast(m_localRotation);
    m[0] *= m_localScale.x;
    m[1] *= m_localScale.y;
    m[2] *= m_localScale.z;
    m[3] = glm::vec4(m_localPosition, 1.0f);
    m_localStale = false;
    return m;
}

const glm::mat4& Transform::WorldMatrix() const {
    if (!m_worldStale) return m_worldCache;
    SceneObject* object = TryGetObject();
    const Transform* parent = object ? GetParent() : nullptr;
    const glm::mat4& local = LocalMatrix();
    if (parent) {
        // parent x local with glm's terms in glm's order (so the same bits), written straight
        // into the cache: the product's call and two matrix copies were a tenth of a frame.
        const glm::mat4& p = parent->WorldMatrix();
        const glm::vec4 a0 = p[0], a1 = p[1], a2 = p[2], a3 = p[3];
        for (int c = 0; c < 4; ++c) {
            const glm::vec4 b = local[c];
            m_worldCache[c] = a0 * b[0] + a1 * b[1] + a2 * b[2] + a3 * b[3];
        }
    } else {
        m_worldCache = local;
    }
    m_worldStamp = object ? object->GetWorld().NextMatrixStamp() : m_worldStamp + 1;
    m_worldStale = false;
    return m_worldCache;
}

void Transform::InvalidateWorldPose() const {
    if (m_worldStale && m_rotationStale) return;
    m_worldStale = true;
    m_rotationStale = true;
    if (const SceneObject* object = TryGetObject())
        for (const auto& child : object->m_children) child->m_transform->InvalidateWorldPose();
}

glm::vec3 Transform::GetPosition() const { return glm::vec3(WorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& world_position) {
    const Transform* parent = GetParent();
    m_localPosition = parent ? parent->InverseTransformPoint(world_position) : world_position;
    PositionChanged();
}

glm::quat Transform::GetRotation() const {
    if (!m_rotationStale) return m_rotationCache;
    const Transform* parent = GetParent();
    m_rotationCache = parent ? glm::normalize(parent->GetRotation() * m_localRotation) : m_localRotation;
    m_rotationStale = false;
    return m_rotationCache;
}

void Transform::SetRotation(const glm::quat& world_rotation) {
    const Transform* parent = GetParent();
    m_localRotation = glm::normalize(parent ? glm::inverse(parent->GetRotation()) * world_rotation : world_rotation);
    Changed();
}

glm::vec3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetLossyScale() * m_localScale : m_localScale;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world_point) const {
    return glm::vec3(GetWorldToLocal() * glm::vec4(world_point, 1.0f));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local_point) const {
    return glm::vec3(GetLocalToWorld() * glm::vec4(local_point, 1.0f));
}

std::size_t Transform::GetChildCount() const { return GetObject().GetChildCount(); }

Transform& Transform::GetChild(std::size_t index) const { return GetObject().GetChild(index).GetTransform(); }

void Transform::SetParent(Transform* parent, bool keep_world_pose) {
    const glm::vec3 position = GetPosition();
    const glm::quat rotation = GetRotation();
    const glm::vec3 scale = GetLossyScale();
    WorldInternals::Reparent(GetWorld(), GetObject(), parent ? &parent->GetObject() : nullptr);
    if (!keep_world_pose) {
        PositionChanged();
        return;
    }
    SetPosition(position);
    SetRotation(rotation);
    const Transform* new_parent = GetParent();
    m_localScale = new_parent ? SafeDivide(scale, new_parent->GetLossyScale()) : scale;
    Changed();
}

void Transform::Changed() {
    ++m_version;
    m_localStale = true;
    InvalidateWorldPose();
    if (SceneObject* object = TryGetObject()) object->GetWorld().TransformChanged();
}

}  // namespace engine
