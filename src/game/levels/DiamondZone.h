#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/shatter/SpriteShatter.h"

namespace engine {
class RigidBody2D;
}

/// The diamond picture of a diamond-drill level: at the win its fragments are blown apart.
class DiamondZone : public engine::Component {
public:
    float force = 50.0f;
    /// Distance at which the fall-off reaches zero; farther bodies are pulled in.
    float radius = 5.0f;
    /// Uplift term; 0 skips the upward force.
    float upliftModifer = 5.0f;
    /// Taken from the same object when the component starts.
    engine::Ref<engine::SpriteShatter> _explodable;
    VINTREL_FIELDS(DiamondZone, force, radius, upliftModifer)

    /// Shatters the picture, then pushes every rigid body among the zone's children, inactive ones included, away from
    /// the zone's position.
    void DoExplosion();
    /// One body's push: the unclamped fall-off 1 - distance / radius along the body's
    /// direction from the centre (none at the centre), plus an upward force when this
    /// zone's upliftModifer is not 0.
    void AddExplosionForce(engine::RigidBody2D& body, float explosionForce, const glm::vec3& explosionPosition,
                           float explosionRadius, float upliftModifier) const;

protected:
    void OnStart() override { _explodable.Reset(GetComponent<engine::SpriteShatter>()); }
};
