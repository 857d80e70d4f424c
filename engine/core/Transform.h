#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

/// Position, rotation and scale of a scene object relative to its parent.
/// Every object has exactly one, as its first component. Euler angles are degrees,
/// applied z, then x, then y; read back, each lies in [0, 360).
class Transform : public Component {
public:
    glm::vec3 GetLocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        m_localPosition = p;
        PositionChanged();
    }
    glm::quat GetLocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const glm::quat& q) {
        m_localRotation = glm::normalize(q);
        Changed();
    }
    glm::vec3 GetLocalEulerAngles() const { return EulerOf(m_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatOf(degrees)); }
    glm::vec3 GetLocalScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3& s) {
        m_localScale = s;
        Changed();
    }

    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& world_position);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& world_rotation);
    glm::vec3 GetEulerAngles() const { return EulerOf(GetRotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatOf(degrees)); }
    /// World scale as the product of the scales up the chain (exact without rotated, non-uniform parents).
    glm::vec3 GetLossyScale() const;

    glm::vec3 Right() const { return GetRotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return GetRotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }

    /// Local-to-parent matrix (position, rotation, scale of this object alone).
    glm::mat4 GetLocalMatrix() const;
    /// Local-to-world matrix of this object (kept until this object or one above it moves or
    /// is moved under another parent).
    glm::mat4 GetLocalToWorld() const { return WorldMatrix(); }
    const glm::mat4& WorldMatrix() const;
    /// Changes whenever WorldMatrix() had to be computed anew (call that first).
    std::uint64_t GetWorldStamp() const { return m_worldStamp; }
    /// Grows by one with every change of this transform's own pose.
    std::uint64_t GetVersion() const { return m_version; }
    glm::mat4 GetWorldToLocal() const { return glm::inverse(GetLocalToWorld()); }
    /// A world point into this object's local space, and back.
    glm::vec3 InverseTransformPoint(const glm::vec3& world_point) const;
    glm::vec3 TransformPoint(const glm::vec3& local_point) const;
    glm::vec3 TransformDirection(const glm::vec3& local_direction) const { return GetRotation() * local_direction; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world_direction) const {
        return glm::inverse(GetRotation()) * world_direction;
    }

    Transform* GetParent() const;
    /// Moves the object under `parent` (nullptr: to the root of its scene), last among the
    /// siblings. With keep_world_pose the world position, rotation and scale stay as they are.
    void SetParent(Transform* parent, bool keep_world_pose = true);

    std::size_t GetChildCount() const;
    Transform& GetChild(std::size_t index) const;

    void Translate(const glm::vec3& world_delta) { SetPosition(GetPosition() + world_delta); }
    /// Rotates by Euler degrees about the object's own axes.
    void Rotate(const glm::vec3& degrees) { SetLocalRotation(m_localRotation * QuatOf(degrees)); }

    /// Takes the local position, rotation and scale of `other`.
    void CopyPoseFrom(const Transform& other) {
        m_localRotation = other.m_localRotation;
        m_localScale = other.m_localScale;
        SetLocalPosition(other.m_localPosition);
    }

    static glm::quat QuatFromEuler(const glm::vec3& degrees);
    static glm::vec3 EulerFromQuat(const glm::quat& q);

protected:
    /// After the local position was written by any setter (a rect transform re-derives its
    /// anchored position from it).
    virtual void OnLocalPositionWritten() {}
    /// Writes the local position without the notification (for a rect transform's own layout).
    void WriteLocalPosition(const glm::vec3& p) {
        m_localPosition = p;
        Changed();
    }
    /// Tells the world a pose changed (layout and hit-test caches key on it).
    void Changed();

private:
    friend class World;
    friend class SceneObject;

    void PositionChanged() {
        Changed();
        OnLocalPositionWritten();
    }
    /// Marks the cached world pose (matrix and rotation) of this transform and of every
    /// transform below it stale. Invariant: a stale cache has only stale caches below it (a
    /// cache is refreshed after its parent's), so the walk stops where both are stale.
    void InvalidateWorldPose() const;
    /// The local matrix, refreshed in its cache if stale.
    const glm::mat4& LocalMatrix() const;
    /// EulerFromQuat and QuatFromEuler, each remembering its last question and answer: a script
    /// that turns an object reads and writes the same angles frame after frame.
    glm::vec3 EulerOf(const glm::quat& q) const;
    glm::quat QuatOf(const glm::vec3& degrees) const;

    // The staleness flags sit first, beside the component's own fields: the invalidation walk
    // over a moved subtree then reads one cache line per transform.
    // The world matrix: stale from any change of this pose, of a pose above it or of the parent.
    mutable bool m_worldStale = true;
    // The world rotation: stale exactly when the world matrix goes stale (but refreshed on its own).
    mutable bool m_rotationStale = true;
    // The local matrix: stale from any change of this pose (a parent that moves every frame
    // leaves it as it is).
    mutable bool m_localStale = true;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    std::uint64_t m_version = 1;
    // The caches as last computed. World stamps are unique within the world.
    mutable glm::mat4 m_worldCache{1.0f};
    mutable std::uint64_t m_worldStamp = 0;
    mutable glm::mat4 m_localCache{1.0f};
    mutable glm::quat m_rotationCache{1.0f, 0.0f, 0.0f, 0.0f};
    // The last conversions asked of EulerOf and QuatOf, compared bit for bit.
    mutable bool m_eulerKnown = false;
    mutable bool m_quatKnown = false;
    mutable glm::quat m_eulerOfQuat{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_eulerAnswer{0.0f};
    mutable glm::vec3 m_quatOfEuler{0.0f};
    mutable glm::quat m_quatAnswer{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
