#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/physics2d/BodyLink2D.h"

namespace engine {

struct PhysicsBody2D;
struct PhysicsFixture2D;
struct Shape2D;
class PhysicsWorld2D;
class RigidBody2D;
class ShapeBuilder2D;

/// Base of the 2D shapes. A collider sits on the nearest RigidBody2D of its own object or
/// its ancestors (a disabled one holds it out of the world until it is enabled again); with
/// none it gets a static body of its own that follows its transform.
///
/// The shape is built, with the object's lossy scale and its pose relative to the body,
/// when the collider becomes enabled on an active object, when its body comes (back), and
/// when its fields change through an asset or Refresh(). It keeps the place on its body it
/// was built at: after moving the collider's object relative to the body, call Refresh().
/// A shape that can't be built is logged with the object's path and left out.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// kg per square unit, >= 0; spreads the body's mass (sets it with m_useAutoMass).
    float m_density = 1;
    /// Coulomb friction, usually 0..1.
    float m_friction = 0.4f;
    /// Restitution: 0 stops dead, 1 bounces back fully.
    float m_bounciness = 0;
    /// Overlaps others without touching them.
    bool m_isTrigger = false;
    /// Centre of the shape in the object's local space (units, before scale).
    glm::vec2 m_offset{0.0f};
    VINTREL_FIELDS(Collider2D, m_density, m_friction, m_bounciness, m_isTrigger, m_offset)

    /// Rebuilds the shape after fields were changed in code.
    void Refresh() { Rebuild(); }
    /// The shape is in the physics world now.
    bool HasShape() const { return m_fixture != nullptr; }
    /// The rigid body the shape sits on, or nullptr (its own static body, or none yet).
    RigidBody2D* GetAttachedBody() const;

    void OnFieldsChanged() override { Rebuild(); }

protected:
    Collider2D() = default;

    void OnEnable() override;
    void OnDisable() override;

    /// The shape in the frame of the body it goes on (never null), or why it cannot be built.
    virtual Result<std::unique_ptr<Shape2D>> BuildShape(const ShapeBuilder2D& builder) const = 0;

private:
    friend class PhysicsWorld2D;
    friend class RigidBody2D;

    /// The nearest rigid body that isn't being destroyed, or nullptr.
    RigidBody2D* FindOwnerBody() const;
    bool NeedsRebuild() const;
    void Rebuild();
    void Release();
    /// The shape for a body whose frame is `body_frame`; logs and returns nullptr when it can't be built.
    std::unique_ptr<Shape2D> MakeShape(const Transform& body_frame) const;
    void AddShape(PhysicsBody2D& body, const Shape2D& shape);
    /// The rigid body's simulated body went away, with the shape on it.
    void BodyGone() { m_fixture = nullptr; }
    void ForgetWorld();
    void PushTransform() { m_ownBody.PushIfMoved(GetTransform()); }

    bool m_wanted = false;             // enabled on an active object
    PhysicsWorld2D* m_home = nullptr;  // the world it is listed in while wanted
    Ref<RigidBody2D> m_builtFor;       // the rigid body it was placed on
    bool m_onRigidBody = false;        // placed on m_builtFor (else on its own body)
    BodyLink2D m_ownBody;              // without a rigid body
    PhysicsFixture2D* m_fixture = nullptr;
};

}  // namespace engine
