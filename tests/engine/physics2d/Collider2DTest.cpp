#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "tests/engine/physics2d/PhysicsFixture.h"

namespace physics2d_test {
namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::PolygonCollider2D;
using engine::RigidBody2D;
using engine::SceneObject;

class Collider2DTest : public PhysicsTest {
protected:
    void Clear() {
        while (world->GetActiveScene().GetRootCount() > 0) world->DestroyImmediate(world->GetActiveScene().GetRoot(0));
    }
};

TEST_F(Collider2DTest, FallingShapesComeToRestOnStaticGround) {
    struct Case {
        const char* name;
        bool circle;
        bool trigger_ground;
    };
    const Case cases[] = {{"box", false, false}, {"circle", true, false}, {"through a trigger", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ground = Object("Ground").AddComponent<BoxCollider2D>(glm::vec2(10, 1));
        ground.m_isTrigger = c.trigger_ground;
        ground.Refresh();
        RigidBody2D& body = Body("Crate", {0.3f, 3, 0});
        if (c.circle) body.GetObject().AddComponent<CircleCollider2D>(0.5f);
        else body.GetObject().AddComponent<BoxCollider2D>(glm::vec2(1, 1));
        Seconds(3);
        if (c.trigger_ground) {
            EXPECT_LT(body.GetPosition().y, -10);
        } else {
            EXPECT_NEAR(body.GetTransform().GetPosition().y, 1.0f, 0.03f) << "ground top 0.5 + half its height";
            EXPECT_NEAR(body.GetPosition().x, 0.3f, 1e-3f);
            EXPECT_NEAR(body.GetTransform().GetLocalEulerAngles().z, 0, 0.5f);
            EXPECT_FALSE(body.IsAwake()) << "asleep at rest";
        }
        Clear();
    }
}

TEST_F(Collider2DTest, ShapesTakeTheirObjectsPoseOffsetAndScale) {
    // A cart whose only shape is a scaled wheel off to its side, over a ground just under
    // the wheel: it lands on the wheel's world circle, or falls past if the shape were wrong.
    Object("Ground", {2, 0, 0}).AddComponent<BoxCollider2D>(glm::vec2(1, 1));
    RigidBody2D& cart = Body("Cart", {0, 3, 0}, {.fixedRotation = true});
    SceneObject& wheel = Object("Wheel", {1.5f, 0, 0}, &cart.GetObject());
    wheel.GetTransform().SetLocalScale({2, 2, 1});
    wheel.AddComponent<CircleCollider2D>(0.25f, glm::vec2(0.25f, 0));  // centre x 1.5 + 2 × 0.25
    Seconds(3);
    EXPECT_NEAR(cart.GetPosition().y, 0.5f + 2 * 0.25f, 0.02f);
}

TEST_F(Collider2DTest, ColliderSitsOnTheNearestBody) {
    struct Setup {
        Collider2D* collider;
        RigidBody2D* expected;  // nullptr: its own static body (or none, without a shape)
    };
    struct Case {
        const char* name;
        std::function<Setup()> build;
        bool has_shape;
        int bodies;
    };
    const Case cases[] = {
        {"on the body's object",
         [this] {
             RigidBody2D& body = Body("Body");
             return Setup{&body.GetObject().AddComponent<BoxCollider2D>(), &body};
         },
         true, 1},
        {"on a child",
         [this] {
             RigidBody2D& body = Body("Body");
             return Setup{&Object("Child", {1, 0, 0}, &body.GetObject()).AddComponent<BoxCollider2D>(), &body};
         },
         true, 1},
        {"alone",
         [this] {
             return Setup{&Object("Wall").AddComponent<BoxCollider2D>(), nullptr};
         },
         true, 1},
        {"under two bodies",
         [this] {
             RigidBody2D& outer = Body("Outer");
             RigidBody2D& inner = Body("Inner", {}, {}, &outer.GetObject());
             SceneObject& leaf = Object("Leaf", {}, &inner.GetObject());
             return Setup{&leaf.AddComponent<CircleCollider2D>(), &inner};
         },
         true, 2},
        {"body added later",
         [this] {
             SceneObject& object = Object("Crate");
             Collider2D& collider = object.AddComponent<BoxCollider2D>();
             world.Step();
             return Setup{&collider, &object.AddComponent<RigidBody2D>()};
         },
         true, 1},
        {"body destroyed",
         [this] {
             RigidBody2D& body = Body("Body");
             Collider2D& collider = body.GetObject().AddComponent<BoxCollider2D>();
             world->DestroyImmediate(body);
             return Setup{&collider, nullptr};
         },
         true, 1},
        {"body disabled",
         [this] {
             RigidBody2D& body = Body("Body");
             Collider2D& collider = Object("Child", {}, &body.GetObject()).AddComponent<BoxCollider2D>();
             body.SetEnabled(false);
             return Setup{&collider, nullptr};
         },
         false, 0},
        {"moved out from under its body",
         [this] {
             RigidBody2D& body = Body("Body");
             Collider2D& collider = Object("Child", {}, &body.GetObject()).AddComponent<BoxCollider2D>();
             collider.GetTransform().SetParent(nullptr);
             return Setup{&collider, nullptr};
         },
         true, 2},
        {"disabled",
         [this] {
             RigidBody2D& body = Body("Body");
             Collider2D& collider = body.GetObject().AddComponent<CircleCollider2D>();
             collider.SetEnabled(false);
             return Setup{&collider, nullptr};
         },
         false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Setup setup = c.build();
        world.Step();
        EXPECT_EQ(setup.collider->HasShape(), c.has_shape);
        EXPECT_EQ(setup.collider->GetAttachedBody(), setup.expected);
        EXPECT_EQ(Physics().GetBodyCount(), c.bodies);
        EXPECT_EQ(Physics().GetShapeCount(), c.has_shape ? 1 : 0);
        Clear();
    }
}

TEST_F(Collider2DTest, AutoMassIsDensityTimesScaledArea) {
    struct Case {
        const char* name;
        std::function<Collider2D&(SceneObject&)> add;
        glm::vec3 scale;
        float density;
        float mass;
    };
    const Case cases[] = {
        {"box", [](SceneObject& o) -> Collider2D& { return o.AddComponent<BoxCollider2D>(glm::vec2(1, 1)); }, {2, 3, 1}, 1, 6},
        {"circle takes the larger scale",
         [](SceneObject& o) -> Collider2D& { return o.AddComponent<CircleCollider2D>(0.5f); },
         {2, 1, 1},
         2,
         2 * glm::pi<float>()},
        {"triangle",
         [](SceneObject& o) -> Collider2D& {
             return o.AddComponent<PolygonCollider2D>(std::vector<glm::vec2>{{0, 0}, {1, 0}, {0, 1}});
         },
         {2, 2, 1},
         0.5f,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody2D& body = Body("Body", {}, {.useAutoMass = true});
        SceneObject& child = Object("Shape", {}, &body.GetObject());
        child.GetTransform().SetLocalScale(c.scale);
        Collider2D& collider = c.add(child);
        collider.m_density = c.density;
        collider.Refresh();
        EXPECT_NEAR(body.GetSimulatedMass(), c.mass, 1e-4f * c.mass);
        body.m_useAutoMass = false;
        world.Step();
        EXPECT_FLOAT_EQ(body.GetSimulatedMass(), body.m_mass) << "a field written in code applies at the next step";
        Clear();
    }
}

TEST_F(Collider2DTest, BadShapesAreLoggedWithTheObjectPathAndLeftOut) {
    using Points = std::vector<glm::vec2>;
    struct Case {
        const char* name;
        std::function<Collider2D&(SceneObject&)> add;
        const char* reason;  // nullptr: a good shape
    };
    auto polygon = [](Points points) {
        return [points](SceneObject& o) -> Collider2D& { return o.AddComponent<PolygonCollider2D>(points); };
    };
    Points nine;
    for (int i = 0; i < 9; ++i) nine.emplace_back(std::cos(i * 0.7f), std::sin(i * 0.7f));
    Points star;
    for (int i = 0; i < 5; ++i) {
        const float angle = i * 4 * glm::pi<float>() / 5;  // every other corner of a pentagon
        star.emplace_back(std::cos(angle), std::sin(angle));
    }
    const Case cases[] = {
        {"concave", polygon({{0, 0}, {2, 0}, {1, 0.5f}, {1, 2}}), "not convex"},
        {"too many points", polygon(nine), "3 to 8 points, got 9"},
        {"too few points", polygon({{0, 0}, {1, 0}}), "3 to 8 points, got 2"},
        {"self-crossing star", polygon(star), "crosses itself"},
        {"repeated point", polygon({{0, 0}, {1, 0}, {1, 0}, {0, 1}}), "repeats"},
        {"in a line", polygon({{0, 0}, {1, 0}, {2, 0}}), "no area"},
        {"box without size", [](SceneObject& o) -> Collider2D& { return o.AddComponent<BoxCollider2D>(glm::vec2(0, 1)); },
         "must be positive"},
        {"circle without radius", [](SceneObject& o) -> Collider2D& { return o.AddComponent<CircleCollider2D>(0.0f); },
         "too small"},
        {"clockwise square", polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), nullptr},
        {"with a straight corner", polygon({{0, 0}, {0.5f, 0}, {1, 0}, {0, 1}}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t logged = world.LogLines().size();
        SceneObject& shard = Object("Shard", {}, &Object("Level"));
        const Collider2D& collider = c.add(shard);
        world.Step();
        if (c.reason) {
            ASSERT_EQ(world.LogLines().size(), logged + 1);
            EXPECT_THAT(world.LogLines().back(), testing::HasSubstr("'Level/Shard'"));
            EXPECT_THAT(world.LogLines().back(), testing::HasSubstr(c.reason));
            EXPECT_FALSE(collider.HasShape());
            EXPECT_EQ(Physics().GetBodyCount(), 0) << "no static body for a shape left out";
        } else {
            EXPECT_EQ(world.LogLines().size(), logged);
            EXPECT_TRUE(collider.HasShape());
        }
        Clear();
    }

    SceneObject& tiny = Object("Tiny");
    tiny.GetTransform().SetLocalScale({1e-3f, 1e-3f, 1});
    EXPECT_FALSE(tiny.AddComponent<BoxCollider2D>().HasShape());
    EXPECT_THAT(world.LogLines().back(), testing::HasSubstr("once scaled"));
}

}  // namespace
}  // namespace physics2d_test
