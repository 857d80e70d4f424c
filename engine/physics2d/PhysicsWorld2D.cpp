#include "engine/physics2d/PhysicsWorld2D.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/physics2d/internal/Box2D.h"

namespace engine {

namespace {

constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
// Frame times are float sums: a frame a hair short of a step still owes it.
constexpr double STEP_TOLERANCE = 1e-6;

int DepthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* p = object.GetParent(); p; p = p->GetParent()) ++depth;
    return depth;
}

/// The live targets, copied out so the list may change while they are visited.
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& refs) {
    std::vector<T*> out;
    out.reserve(refs.size());
    for (const Ref<T>& ref : refs)
        if (T* target = ref.Get()) out.push_back(target);
    return out;
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D() : m_world(std::make_unique<Simulation2D>(b2Vec2(0.0f, GRAVITY_Y))) {}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Objects die before their scene's state, so whatever is still here has moved to another
    // scene: it goes along into that scene's world. Nothing may keep a body of this one.
    Revalidate();
    for (RigidBody2D* body : Live(m_bodies)) body->ForgetWorld();
    for (Collider2D* collider : Live(m_colliders)) collider->ForgetWorld();
}

PhysicsWorld2D& PhysicsWorld2D::Of(Scene& scene) {
    PhysicsWorld2D& physics = scene.GetState<PhysicsWorld2D>();
    physics.m_scene = &scene;
    return physics;
}

PhysicsWorld2D* PhysicsWorld2D::Find(const Scene& scene) { return scene.FindState<PhysicsWorld2D>(); }

glm::vec2 PhysicsWorld2D::GetGravity() const { return box2d::ToGlm(m_world->GetGravity()); }

void PhysicsWorld2D::SetGravity(glm::vec2 gravity) { m_world->SetGravity(box2d::ToB2(gravity)); }

int PhysicsWorld2D::GetBodyCount() const { return m_world->GetBodyCount(); }

int PhysicsWorld2D::GetShapeCount() const {
    int count = 0;
    for (const b2Body* body = m_world->GetBodyList(); body; body = body->GetNext())
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) ++count;
    return count;
}

// ---- stepping ---------------------------------------------------------------------------

void PhysicsWorld2D::StepAll(World& world, float scaled_dt) {
    std::vector<PhysicsWorld2D*> stepped;
    auto advance = [&](Scene& scene) {
        PhysicsWorld2D* physics = scene.FindState<PhysicsWorld2D>();
        if (!physics) return;
        physics->m_scene = &scene;
        if (physics->Advance(world, scaled_dt)) stepped.push_back(physics);
    };
    for (std::size_t i = 0; i < world.GetSceneCount(); ++i) advance(world.GetScene(i));
    advance(world.GetPersistentScene());
    // Other scenes' write-backs since then moved none of this scene's transforms.
    for (PhysicsWorld2D* physics : stepped) physics->m_syncedEpoch = world.GetTransformEpoch();
}

int PhysicsWorld2D::TakeSteps(float scaled_dt) {
    if (!(scaled_dt > 0)) return 0;
    m_accumulator += scaled_dt;
    const int steps = static_cast<int>((m_accumulator + STEP_TOLERANCE) / FIXED_STEP);
    if (steps > MAX_STEPS_PER_FRAME) {
        m_accumulator = 0;
        return MAX_STEPS_PER_FRAME;
    }
    m_accumulator = std::max(0.0, m_accumulator - steps * static_cast<double>(FIXED_STEP));
    return steps;
}

bool PhysicsWorld2D::Advance(World& world, float scaled_dt) {
    const int steps = TakeSteps(scaled_dt);
    if (steps == 0) return false;
    if (m_seenStructure != world.GetStructureVersion()) {
        Revalidate();
        m_seenStructure = world.GetStructureVersion();
    }
    if (!m_bodiesSorted) SortBodies();
    for (int i = 0; i < steps; ++i) {
        PushMoved(world.GetTransformEpoch() != m_syncedEpoch);
        m_world->Step(FIXED_STEP, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
        ++m_stepCount;
        PullPoses();
        m_syncedEpoch = world.GetTransformEpoch();
    }
    return true;
}

void PhysicsWorld2D::PushMoved(bool transforms_changed) {
    for (const Ref<RigidBody2D>& ref : m_bodies)
        if (RigidBody2D* body = ref.Get()) {
            body->ApplySettings();
            if (transforms_changed) body->PushTransform();
        }
    if (!transforms_changed) return;
    for (const Ref<Collider2D>& ref : m_colliders)
        if (Collider2D* collider = ref.Get()) collider->PushTransform();
}

void PhysicsWorld2D::PullPoses() {
    for (const Ref<RigidBody2D>& ref : m_bodies)
        if (RigidBody2D* body = ref.Get()) body->PullTransform();
}

void PhysicsWorld2D::Revalidate() {
    std::erase_if(m_bodies, [](const Ref<RigidBody2D>& ref) { return !ref; });
    std::erase_if(m_colliders, [](const Ref<Collider2D>& ref) { return !ref; });
    for (RigidBody2D* body : Live(m_bodies))
        if (body->GetObject().GetScene() != m_scene) body->Rehome();
    for (Collider2D* collider : Live(m_colliders))
        if (collider->NeedsRebuild()) collider->Rebuild();
    m_bodiesSorted = false;
}

void PhysicsWorld2D::SortBodies() {
    // Parents are written back before their children, whose world pose depends on them.
    std::vector<std::pair<int, Ref<RigidBody2D>>> keyed;
    keyed.reserve(m_bodies.size());
    for (const Ref<RigidBody2D>& ref : m_bodies)
        if (RigidBody2D* body = ref.Get()) keyed.emplace_back(DepthOf(body->GetObject()), ref);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m_bodies.clear();
    for (auto& entry : keyed) m_bodies.push_back(std::move(entry.second));
    m_bodiesSorted = true;
}

// ---- membership -------------------------------------------------------------------------

void PhysicsWorld2D::Add(RigidBody2D& body) {
    m_bodies.emplace_back(&body);
    m_bodiesSorted = false;
}

void PhysicsWorld2D::Remove(const RigidBody2D& body) {
    std::erase_if(m_bodies, [&](const Ref<RigidBody2D>& ref) { return !ref || ref.Get() == &body; });
}

void PhysicsWorld2D::Add(Collider2D& collider) { m_colliders.emplace_back(&collider); }

void PhysicsWorld2D::Remove(const Collider2D& collider) {
    std::erase_if(m_colliders, [&](const Ref<Collider2D>& ref) { return !ref || ref.Get() == &collider; });
}

}  // namespace engine
