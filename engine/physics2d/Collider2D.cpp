#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>
#include "engine/physics2d/internal/Box2D.h"

#include "engine/core/World.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/physics2d/ShapeBuilder2D.h"

namespace engine {

// The shape left the world in OnDisable, which always runs before a component dies.
Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    m_wanted = true;
    Rebuild();
}

void Collider2D::OnDisable() {
    Release();
    if (m_home) m_home->Remove(*this);
    m_home = nullptr;
    m_wanted = false;
}

RigidBody2D* Collider2D::GetAttachedBody() const { return m_fixture && m_onRigidBody ? m_builtFor.Get() : nullptr; }

RigidBody2D* Collider2D::FindOwnerBody() const {
    for (const SceneObject* object = &GetObject(); object; object = object->GetParent())
        if (RigidBody2D* body = object->GetComponent<RigidBody2D>(); body && !body->m_destroyed) return body;
    return nullptr;
}

bool Collider2D::NeedsRebuild() const {
    if (!m_wanted) return false;
    const Scene* scene = GetObject().GetScene();
    if ((scene ? PhysicsWorld2D::Find(*scene) : nullptr) != m_home) return true;
    const RigidBody2D* owner = FindOwnerBody();
    return owner != m_builtFor.Get() || (!owner && m_onRigidBody);
}

void Collider2D::Rebuild() {
    Release();
    if (!m_wanted) return;
    Scene* scene = GetObject().GetScene();
    if (!scene) return;
    PhysicsWorld2D& physics = PhysicsWorld2D::Of(*scene);
    if (m_home != &physics) {
        if (m_home) m_home->Remove(*this);
        physics.Add(*this);
        m_home = &physics;
    }
    RigidBody2D* owner = FindOwnerBody();
    m_builtFor = owner;
    m_onRigidBody = owner != nullptr;
    if (owner) {
        // A disabled body holds the shape back until its body comes.
        PhysicsBody2D* body = owner->GetBody();
        if (!body) return;
        if (const auto shape = MakeShape(owner->GetTransform())) {
            AddShape(*body, *shape);
            owner->ShapesChanged();
        }
        return;
    }
    const auto shape = MakeShape(GetTransform());
    if (!shape) return;
    m_ownBody.Create(physics, GetTransform(), BodyType2D::Static, *this);
    AddShape(*m_ownBody.Get(), *shape);
}

void Collider2D::Release() {
    if (m_ownBody) {
        m_ownBody.Destroy();  // the shape goes with it
    } else if (m_fixture) {
        b2Fixture* fixture = box2d::ToB2(m_fixture);
        fixture->GetBody()->DestroyFixture(fixture);
        if (RigidBody2D* owner = m_builtFor.Get()) owner->ShapesChanged();
    }
    m_fixture = nullptr;
    m_builtFor.Reset();
    m_onRigidBody = false;
}

std::unique_ptr<Shape2D> Collider2D::MakeShape(const Transform& body_frame) const {
    const ShapeBuilder2D builder(GetTransform(), body_frame);
    auto shape = BuildShape(builder);
    if (shape.Ok()) return std::move(shape).Value();
    GetWorld().GetLog().Error(
        fmt::format("{} on '{}': {}; it is left out of the physics", GetTypeName(), GetObject().GetPath(), shape.Error()));
    return nullptr;
}

void Collider2D::AddShape(PhysicsBody2D& body, const Shape2D& shape) {
    b2FixtureDef def;
    def.shape = &shape.Get();
    def.density = std::max(0.0f, m_density);
    def.friction = std::max(0.0f, m_friction);
    def.restitution = std::max(0.0f, m_bounciness);
    def.isSensor = m_isTrigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    m_fixture = box2d::FromB2(box2d::ToB2(&body)->CreateFixture(&def));
}

void Collider2D::ForgetWorld() {
    m_ownBody.Forget();
    m_fixture = nullptr;
    m_home = nullptr;
    m_builtFor.Reset();
    m_onRigidBody = false;
}

}  // namespace engine
