#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/physics2d/BodyLink2D.h"
#include "engine/physics2d/BodyType2D.h"
#include "engine/physics2d/ForceMode2D.h"

namespace engine {

class Collider2D;

/// A 2D rigid body on its object. The body is in its scene's physics world while the
/// component is enabled on an active object: it enters at the transform's world pose and
/// leaves when the component is disabled or the object (or an ancestor) is deactivated or
/// destroyed; coming back puts it at the transform's pose with its velocity kept.
///
/// A dynamic body drives its transform; a transform moved by code moves its body (a
/// kinematic body moved only by code follows its transform exactly). The fields below may be
/// changed at any time; they take effect at the next physics step at the latest.
///
/// Shapes come from the Collider2D components on the object and its descendants (those
/// with no nearer RigidBody2D). Without any, a dynamic body still falls, with inertia 0.
class RigidBody2D : public Component {
public:
    /// Settings for a body made in code: AddComponent<RigidBody2D>(RigidBody2D::Settings{.gravityScale = 0}).
    struct Settings {
        BodyType2D bodyType = BodyType2D::Dynamic;
        float mass = 1;
        bool useAutoMass = false;
        float gravityScale = 1;
        float drag = 0;
        float angularDrag = 0;
        bool fixedRotation = false;
        bool operator==(const Settings&) const = default;
    };

    RigidBody2D() = default;
    explicit RigidBody2D(const Settings& settings);
    ~RigidBody2D() override;

    BodyType2D m_bodyType = BodyType2D::Dynamic;
    /// kg, > 0; the colliders' densities only spread it, unless m_useAutoMass.
    float m_mass = 1;
    /// Mass and inertia from the colliders' densities and areas instead of m_mass (1 kg without shapes).
    bool m_useAutoMass = false;
    /// Multiplies the world's gravity (0: floats).
    float m_gravityScale = 1;
    /// Linear damping, 1/s, >= 0.
    float m_drag = 0;
    /// Angular damping, 1/s, >= 0.
    float m_angularDrag = 0;
    /// The body never turns.
    bool m_fixedRotation = false;
    VINTREL_FIELDS(RigidBody2D, m_bodyType, m_mass, m_useAutoMass, m_gravityScale, m_drag, m_angularDrag, m_fixedRotation)

    // ---- body type ------------------------------------------------------------------------
    // A switch keeps the pose. Becoming dynamic keeps the current velocity; becoming
    // kinematic stops the body (from then on code moves it); a static body has no velocity.

    BodyType2D GetBodyType() const { return m_bodyType; }
    void SetBodyType(BodyType2D type);
    bool IsKinematic() const { return m_bodyType == BodyType2D::Kinematic; }
    /// Kinematic, or back to dynamic.
    void SetKinematic(bool kinematic);

    // ---- motion ---------------------------------------------------------------------------
    // While the body is out of the world, velocities are kept for its return and forces
    // are ignored. Forces on a non-dynamic body are ignored.

    /// Units per second.
    glm::vec2 GetVelocity() const;
    void SetVelocity(glm::vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degrees_per_second);
    /// At the centre of mass.
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// At a world point: off the centre of mass it also turns the body.
    void AddForceAtPosition(glm::vec2 force, glm::vec2 world_point, ForceMode2D mode = ForceMode2D::Force);
    /// N·m (Force) or N·m·s (Impulse), counter-clockwise.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // ---- state ----------------------------------------------------------------------------

    /// The body's world position (the transform's while out of the world).
    glm::vec2 GetPosition() const;
    /// The body's world rotation about z, in degrees, counting whole turns (the transform's
    /// while out of the world).
    float GetRotation() const;
    /// In the physics world now.
    bool IsSimulated() const { return static_cast<bool>(m_link); }
    /// Simulated and not asleep.
    bool IsAwake() const;
    /// The mass the body moves with (m_mass, or the colliders' with m_useAutoMass); 0 when
    /// not dynamic or not simulated.
    float GetSimulatedMass() const;

    void OnFieldsChanged() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld2D;

    Settings CurrentSettings() const;
    PhysicsBody2D* GetBody() const { return m_link.Get(); }
    void CreateBody();
    void DestroyBody();
    /// Leaves its physics world for the one of the scene its object is in now.
    void Rehome();
    void ForgetWorld();
    void WriteSettings(const Settings& settings);
    void ApplySettings();
    void ApplyMass();
    /// A collider's shape was added to or taken off the body.
    void ShapesChanged() { ApplyMass(); }
    void AttachColliders();
    void PushTransform() { m_link.PushIfMoved(GetTransform()); }
    void PullTransform();

    BodyLink2D m_link;
    Settings m_applied;
    // The motion the body takes back into the world.
    glm::vec2 m_keptVelocity{0.0f};
    float m_keptAngularVelocity = 0;  // degrees per second
    bool m_destroyed = false;
};

}  // namespace engine
