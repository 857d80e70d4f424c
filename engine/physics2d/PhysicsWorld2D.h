#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class RigidBody2D;
class Scene;
struct Simulation2D;
class World;

/// The 2D physics of one scene: a Box2D world with the scene's bodies and shapes, kept in
/// the scene's state (PhysicsWorld2D::Of(scene)) and gone with the scene.
///
/// - The world steps at a fixed rate (FIXED_STEP of scaled game time, at most
///   MAX_STEPS_PER_FRAME per frame; a longer backlog is dropped so a stall doesn't spiral;
///   nothing runs while the time scale is 0).
/// - Before each step, transforms that code moved are pushed into their bodies and the
///   bodies' asset fields are applied; after it, the bodies' poses are written back.
/// - Bodies and shapes come and go with their components (RigidBody2D, Collider2D).
///   Anything a scene's world still holds when it dies has moved to another scene (kept
///   across loads) and is moved along into that scene's world.
class PhysicsWorld2D {
public:
    /// Seconds of game time per physics step.
    static constexpr float FIXED_STEP = 1.0f / 60.0f;
    static constexpr int MAX_STEPS_PER_FRAME = 5;
    /// Default gravity along y, in units (metres) per second squared.
    static constexpr float GRAVITY_Y = -9.81f;

    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    /// Advances the physics of every loaded scene by `scaled_dt` seconds of game time.
    static void StepAll(World& world, float scaled_dt);

    /// The physics world of `scene`, made on first use.
    static PhysicsWorld2D& Of(Scene& scene);
    /// The physics world of `scene`, or nullptr when nothing physical was ever in it.
    static PhysicsWorld2D* Find(const Scene& scene);

    glm::vec2 GetGravity() const;
    void SetGravity(glm::vec2 gravity);

    // ---- counts, for tests and diagnostics ------------------------------------------------

    /// Bodies in the Box2D world (rigid bodies plus the static bodies of lone colliders).
    int GetBodyCount() const;
    /// Shapes (fixtures) on all bodies.
    int GetShapeCount() const;
    /// Fixed steps run since the world was made.
    std::int64_t GetStepCount() const { return m_stepCount; }

private:
    friend class BodyLink2D;
    friend class Collider2D;
    friend class RigidBody2D;

    Simulation2D& GetSimulation() const { return *m_world; }
    void Add(RigidBody2D& body);
    void Remove(const RigidBody2D& body);
    void Add(Collider2D& collider);
    void Remove(const Collider2D& collider);

    /// Fixed steps owed for `scaled_dt` more seconds of game time.
    int TakeSteps(float scaled_dt);
    /// Runs the owed steps; false when none were due.
    bool Advance(World& world, float scaled_dt);
    /// After the object tree changed: moves bodies that changed scenes, re-seats colliders
    /// whose nearest body changed, and orders bodies parents first for the write-back.
    void Revalidate();
    void SortBodies();
    void PushMoved(bool transforms_changed);
    void PullPoses();

    std::unique_ptr<Simulation2D> m_world;
    Scene* m_scene = nullptr;  // the owning scene, which outlives its state
    std::vector<Ref<RigidBody2D>> m_bodies;
    std::vector<Ref<Collider2D>> m_colliders;
    double m_accumulator = 0;
    std::int64_t m_stepCount = 0;
    std::uint64_t m_syncedEpoch = 0;
    std::uint64_t m_seenStructure = 0;
    bool m_bodiesSorted = true;
};

}  // namespace engine
