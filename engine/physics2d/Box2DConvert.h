#pragma once

// Conversions between the engine's types and Box2D's, for the physics sources only
// (Box2D stays out of the public headers).

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/physics2d/BodyType2D.h"

namespace engine::box2d {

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

}  // namespace engine::box2d
