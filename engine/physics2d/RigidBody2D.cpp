#include "engine/physics2d/RigidBody2D.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/internal/Box2D.h"

namespace engine {

namespace {
// Box2D refuses a dynamic body without mass; a mass written as 0 or less becomes this.
constexpr float MIN_MASS = 1e-4f;
}  // namespace

RigidBody2D::RigidBody2D(const Settings& settings)
    : m_bodyType(settings.bodyType),
      m_mass(settings.mass),
      m_useAutoMass(settings.useAutoMass),
      m_gravityScale(settings.gravityScale),
      m_drag(settings.drag),
      m_angularDrag(settings.angularDrag),
      m_fixedRotation(settings.fixedRotation) {}

// The body left the world in OnDisable, which always runs before a component dies.
RigidBody2D::~RigidBody2D() = default;

RigidBody2D::Settings RigidBody2D::CurrentSettings() const {
    return Settings{.bodyType = m_bodyType,
                    .mass = m_mass,
                    .useAutoMass = m_useAutoMass,
                    .gravityScale = m_gravityScale,
                    .drag = m_drag,
                    .angularDrag = m_angularDrag,
                    .fixedRotation = m_fixedRotation};
}

// ---- lifecycle --------------------------------------------------------------------------

void RigidBody2D::OnEnable() { CreateBody(); }

void RigidBody2D::OnDisable() { DestroyBody(); }

void RigidBody2D::OnDestroy() {
    // Colliders that stay (this component alone is destroyed) go to the next body up, or their own.
    m_destroyed = true;
    for (Collider2D* collider : GetComponentsInChildren<Collider2D>())
        if (collider->m_builtFor == this) collider->Rebuild();
}

void RigidBody2D::OnFieldsChanged() { ApplySettings(); }

void RigidBody2D::CreateBody() {
    Scene* scene = GetObject().GetScene();
    if (!scene || m_link) return;
    PhysicsWorld2D& physics = PhysicsWorld2D::Of(*scene);
    m_link.Create(physics, GetTransform(), m_bodyType, *this);
    m_applied = CurrentSettings();
    WriteSettings(m_applied);
    if (m_bodyType != BodyType2D::Static) {
        box2d::ToB2(m_link.Get())->SetLinearVelocity(box2d::ToB2(m_keptVelocity));
        box2d::ToB2(m_link.Get())->SetAngularVelocity(glm::radians(m_keptAngularVelocity));
    }
    physics.Add(*this);
    AttachColliders();
    ApplyMass();
}

void RigidBody2D::DestroyBody() {
    if (!m_link) return;
    b2Body* body = box2d::ToB2(m_link.Get());
    m_keptVelocity = box2d::ToGlm(body->GetLinearVelocity());
    m_keptAngularVelocity = glm::degrees(body->GetAngularVelocity());
    // The shapes go with the body.
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer)->BodyGone();
    m_link.GetPhysics()->Remove(*this);
    m_link.Destroy();
}

void RigidBody2D::Rehome() {
    DestroyBody();
    CreateBody();
}

void RigidBody2D::ForgetWorld() {
    if (PhysicsWorld2D* physics = m_link.GetPhysics()) physics->Remove(*this);
    m_link.Forget();
}

void RigidBody2D::AttachColliders() {
    for (Collider2D* collider : GetComponentsInChildren<Collider2D>())
        if (collider->NeedsRebuild() || collider->m_builtFor == this) collider->Rebuild();
}

// ---- settings ---------------------------------------------------------------------------

void RigidBody2D::WriteSettings(const Settings& settings) {
    b2Body* body = box2d::ToB2(m_link.Get());
    body->SetGravityScale(settings.gravityScale);
    body->SetLinearDamping(std::max(0.0f, settings.drag));
    body->SetAngularDamping(std::max(0.0f, settings.angularDrag));
    if (body->IsFixedRotation() != settings.fixedRotation) body->SetFixedRotation(settings.fixedRotation);
}

void RigidBody2D::ApplySettings() {
    if (!m_link) return;
    const Settings now = CurrentSettings();
    if (now == m_applied) return;
    b2Body* body = box2d::ToB2(m_link.Get());
    if (now.bodyType != m_applied.bodyType) {
        if (now.bodyType == BodyType2D::Kinematic) {
            body->SetLinearVelocity(b2Vec2_zero);
            body->SetAngularVelocity(0);
        }
        body->SetType(box2d::ToB2(now.bodyType));
    }
    WriteSettings(now);
    m_applied = now;
    ApplyMass();
}

void RigidBody2D::ApplyMass() {
    b2Body* body = box2d::ToB2(m_link.Get());
    if (!body) return;
    body->ResetMassData();
    if (m_applied.useAutoMass || body->GetType() != b2_dynamicBody) return;
    // Keep the shapes' distribution (centre, inertia) and scale it to the given mass.
    b2MassData data;
    body->GetMassData(&data);
    const float mass = std::max(MIN_MASS, m_applied.mass);
    data.I *= mass / data.mass;
    data.mass = mass;
    body->SetMassData(&data);
}

void RigidBody2D::SetBodyType(BodyType2D type) {
    m_bodyType = type;
    ApplySettings();
}

void RigidBody2D::SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic); }

// ---- motion -----------------------------------------------------------------------------

glm::vec2 RigidBody2D::GetVelocity() const {
    return m_link ? box2d::ToGlm(box2d::ToB2(m_link.Get())->GetLinearVelocity()) : m_keptVelocity;
}

void RigidBody2D::SetVelocity(glm::vec2 velocity) {
    if (m_link) box2d::ToB2(m_link.Get())->SetLinearVelocity(box2d::ToB2(velocity));
    else m_keptVelocity = velocity;
}

float RigidBody2D::GetAngularVelocity() const {
    return m_link ? glm::degrees(box2d::ToB2(m_link.Get())->GetAngularVelocity()) : m_keptAngularVelocity;
}

void RigidBody2D::SetAngularVelocity(float degrees_per_second) {
    if (m_link) box2d::ToB2(m_link.Get())->SetAngularVelocity(glm::radians(degrees_per_second));
    else m_keptAngularVelocity = degrees_per_second;
}

void RigidBody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    b2Body* body = box2d::ToB2(m_link.Get());
    if (!body) return;
    if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulseToCenter(box2d::ToB2(force), true);
    else body->ApplyForceToCenter(box2d::ToB2(force), true);
}

void RigidBody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 world_point, ForceMode2D mode) {
    b2Body* body = box2d::ToB2(m_link.Get());
    if (!body) return;
    if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulse(box2d::ToB2(force), box2d::ToB2(world_point), true);
    else body->ApplyForce(box2d::ToB2(force), box2d::ToB2(world_point), true);
}

void RigidBody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = box2d::ToB2(m_link.Get());
    if (!body) return;
    if (mode == ForceMode2D::Impulse) body->ApplyAngularImpulse(torque, true);
    else body->ApplyTorque(torque, true);
}

// ---- state ------------------------------------------------------------------------------

glm::vec2 RigidBody2D::GetPosition() const {
    if (m_link) return box2d::ToGlm(box2d::ToB2(m_link.Get())->GetPosition());
    return glm::vec2(GetTransform().GetPosition());
}

float RigidBody2D::GetRotation() const {
    if (m_link) return glm::degrees(box2d::ToB2(m_link.Get())->GetAngle());
    return glm::degrees(BodyLink2D::AngleOf(GetTransform().GetRotation()));
}

bool RigidBody2D::IsAwake() const { return m_link && box2d::ToB2(m_link.Get())->IsAwake(); }

float RigidBody2D::GetSimulatedMass() const { return m_link ? box2d::ToB2(m_link.Get())->GetMass() : 0.0f; }

void RigidBody2D::PullTransform() {
    if (m_link && m_applied.bodyType != BodyType2D::Static) m_link.Pull(GetTransform());
}

}  // namespace engine

VINTREL_COMPONENT(engine::RigidBody2D)
