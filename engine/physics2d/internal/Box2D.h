#pragma once

// Box2D for the physics sources only: the Box2D objects behind the opaque types of the public
// headers, and conversions between the engine's types and Box2D's.

#include <variant>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/physics2d/BodyType2D.h"

namespace engine {

/// The simulation of one PhysicsWorld2D.
struct Simulation2D : b2World {
    using b2World::b2World;
};

/// A shape built for one collider, in the frame of the body it goes on.
struct Shape2D {
    std::variant<b2PolygonShape, b2CircleShape> shape;

    const b2Shape& Get() const {
        return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
    }
};

// PhysicsBody2D and PhysicsFixture2D are never defined: a pointer to one is a pointer to
// Box2D's body or fixture, converted here and nowhere else.
struct PhysicsBody2D;
struct PhysicsFixture2D;

namespace box2d {

inline b2Body* ToB2(PhysicsBody2D* body) { return reinterpret_cast<b2Body*>(body); }
inline PhysicsBody2D* FromB2(b2Body* body) { return reinterpret_cast<PhysicsBody2D*>(body); }
inline b2Fixture* ToB2(PhysicsFixture2D* fixture) { return reinterpret_cast<b2Fixture*>(fixture); }
inline PhysicsFixture2D* FromB2(b2Fixture* fixture) { return reinterpret_cast<PhysicsFixture2D*>(fixture); }

inline b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
inline glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

inline b2BodyType ToB2(BodyType2D type) {
    switch (type) {
        case BodyType2D::Kinematic: return b2_kinematicBody;
        case BodyType2D::Static: return b2_staticBody;
        case BodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

}  // namespace box2d
}  // namespace engine
