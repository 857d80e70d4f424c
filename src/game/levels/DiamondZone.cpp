#include "src/game/levels/DiamondZone.h"

#include <glm/glm.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/physics2d/RigidBody2D.h"

namespace {

constexpr float CENTRE_DISTANCE = 0.00001f;

}  // namespace

void DiamondZone::DoExplosion() {
    if (_explodable) _explodable->Shatter();
    const auto bodies = GetComponentsInChildren<engine::RigidBody2D>(true);
    for (engine::RigidBody2D* body : bodies) AddExplosionForce(*body, force, GetTransform().GetPosition(), radius, upliftModifer);
    GetWorld().TraceEvent("explosion", {{"fragments", bodies.size()}});
}

void DiamondZone::AddExplosionForce(engine::RigidBody2D& body, float explosionForce, const glm::vec3& explosionPosition,
                                    float explosionRadius, float upliftModifier) const {
    const glm::vec3 d = body.GetTransform().GetPosition() - explosionPosition;
    const float dist = glm::length(d);
    const float falloff = 1.0f - dist / explosionRadius;
    const glm::vec2 dir = dist > CENTRE_DISTANCE ? glm::vec2(d.x, d.y) / dist : glm::vec2(0.0f);
    body.AddForce(falloff * (dir * explosionForce), engine::ForceMode2D::Force);
    if (upliftModifer != 0.0f)
        body.AddForce(glm::vec2(0.0f, 1.0f) * explosionForce * (1.0f - upliftModifier / explosionRadius),
                      engine::ForceMode2D::Force);
}

VINTREL_COMPONENT(DiamondZone)
