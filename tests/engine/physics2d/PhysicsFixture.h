#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "tests/support/TestWorld.h"

namespace physics2d_test {

/// A headless world at 60 frames a second (one physics step a frame).
class PhysicsTest : public ::testing::Test {
protected:
    engine::PhysicsWorld2D& Physics() { return engine::PhysicsWorld2D::Of(world->GetActiveScene()); }

    engine::SceneObject& Object(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = world->CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(position);
        return object;
    }

    engine::RigidBody2D& Body(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                              const engine::RigidBody2D::Settings& settings = {}, engine::SceneObject* parent = nullptr) {
        return Object(name, position, parent).AddComponent<engine::RigidBody2D>(settings);
    }

    void Seconds(float seconds) { world.Step(static_cast<int>(std::lround(seconds * 60.0f))); }

    vintrel::test::TestWorld world;
};

inline testing::AssertionResult Near(glm::vec2 actual, glm::vec2 expected, float tolerance) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") vs (" << expected.x << ", " << expected.y
                                       << ")";
}

}  // namespace physics2d_test
