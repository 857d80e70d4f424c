#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics2d/BodyType2D.h"

namespace engine {

struct PhysicsBody2D;

class Component;
class PhysicsWorld2D;
class Transform;

/// One simulated body kept in step with one transform, both ways:
/// - created at the transform's world pose (position x, y; rotation about z);
/// - PushIfMoved teleports the body when code moved the transform since the last sync;
/// - Pull writes the body's motion back (x, y and the rotation about z; z stays).
/// The last synced poses are kept exactly as read back, so float round trips through the
/// parent chain never count as a move.
///
/// The body's user data is the owning component; the owner destroys the body (Destroy)
/// before it dies, and a physics world that goes first calls Forget.
class BodyLink2D {
public:
    BodyLink2D() = default;
    BodyLink2D(const BodyLink2D&) = delete;
    BodyLink2D& operator=(const BodyLink2D&) = delete;
    ~BodyLink2D() { Destroy(); }

    void Create(PhysicsWorld2D& physics, const Transform& transform, BodyType2D type, Component& owner);
    void Destroy();
    /// The physics world went away and took the body with it.
    void Forget();

    /// The simulation's body (opaque outside the physics sources), or nullptr.
    PhysicsBody2D* Get() const { return m_body; }
    PhysicsWorld2D* GetPhysics() const { return m_physics; }
    explicit operator bool() const { return m_body != nullptr; }

    void PushIfMoved(const Transform& transform);
    void Pull(Transform& transform);

    /// The rotation about z of a world rotation, in radians (the body's angle).
    static float AngleOf(const glm::quat& rotation);

private:
    void Record(const Transform& transform);

    PhysicsBody2D* m_body = nullptr;
    PhysicsWorld2D* m_physics = nullptr;  // cleared by Forget before the world dies
    glm::vec3 m_position{0.0f};
    glm::quat m_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 m_bodyPosition{0.0f};
    float m_bodyAngle = 0;
};

}  // namespace engine
