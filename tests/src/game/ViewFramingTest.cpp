#include "tools/levels/ViewFraming.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace {

using Tamprig::ViewFraming;

engine::Bounds Box(glm::vec3 min, glm::vec3 max) { return {min, max}; }

// The framing must see the screen the way the engine's camera draws it, rolled and tilted
// poses included, on both screen shapes.
TEST(ViewFramingTest, PlacesPointsWhereTheCameraDrawsThem) {
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 angles;
        glm::ivec2 screen;
    };
    const Case cases[] = {
        {"straight, portrait", {1, 2, -10}, {0, 0, 0}, {540, 960}},
        {"rolled, portrait", {0.5f, 3, -12}, {0, 0, 26.7f}, {540, 960}},
        {"tilted and turned, landscape", {-2, 1, -8}, {10, -15, -9.3f}, {960, 540}},
    };
    const glm::vec3 points[] = {{0, 0, 0}, {3, 4.5f, 0}, {-1.5f, -0.5f, 2}};
    for (const Case& c : cases) {
        vintrel::test::TestWorld world;
        world->GetScreen().SetSize(c.screen.x, c.screen.y);
        engine::SceneObject& o = world->CreateObject("Camera");
        o.GetTransform().SetPosition(c.position);
        o.GetTransform().SetEulerAngles(c.angles);
        const engine::Camera& camera = o.AddComponent<engine::Camera>();
        const float aspect = static_cast<float>(c.screen.x) / static_cast<float>(c.screen.y);
        for (const glm::vec3& p : points) {
            const auto rect = ViewFraming::Project(c.position, c.angles, camera.m_fieldOfView, aspect, Box(p, p));
            ASSERT_TRUE(rect.has_value()) << c.name;
            const glm::vec3 drawn = camera.WorldToViewportPoint(p);
            EXPECT_NEAR(rect->min.x, drawn.x, 1e-4f) << c.name;
            EXPECT_NEAR(rect->min.y, drawn.y, 1e-4f) << c.name;
        }
    }
}

// An 8 x 6 picture standing on the ground, seen straight on from its middle at 60 degrees:
// a portrait screen sees 0.325 of the distance to each side, a landscape one 1.03.
TEST(ViewFramingTest, AWidePictureNeedsMoreDistanceOnAPortraitScreenThanOnALandscapeOne) {
    const engine::Bounds picture = Box({-4, 0, 0}, {4, 6, 0});
    struct Case {
        float distance;
        bool wholeInPortrait;
        bool wholeInLandscape;
    };
    for (const Case c : {Case{10, false, true}, Case{12.2f, false, true}, Case{12.4f, true, true}, Case{40, true, true}}) {
        for (const auto& [aspect, whole] : {std::pair{ViewFraming::PORTRAIT_ASPECT, c.wholeInPortrait},
                                            std::pair{ViewFraming::LANDSCAPE_ASPECT, c.wholeInLandscape}}) {
            const auto rect = ViewFraming::Project({0, 3, -c.distance}, {0, 0, 0}, 60, aspect, picture);
            ASSERT_TRUE(rect.has_value());
            EXPECT_EQ(rect->IsWhole(), whole) << c.distance << " units, aspect " << aspect;
        }
    }
    // Filling: at 12.4 units the width spans nearly all of the portrait screen, at 40 a third.
    EXPECT_NEAR(ViewFraming::Project({0, 3, -12.4f}, {0, 0, 0}, 60, ViewFraming::PORTRAIT_ASPECT, picture)->Fill(), 0.993f,
                1e-3f);
    EXPECT_NEAR(ViewFraming::Project({0, 3, -40}, {0, 0, 0}, 60, ViewFraming::PORTRAIT_ASPECT, picture)->Fill(), 0.308f, 1e-3f);
}

TEST(ViewFramingTest, APictureBehindOrBesideTheCameraHasNoPlaceOnTheScreen) {
    const engine::Bounds picture = Box({-4, 0, 0}, {4, 6, 0});
    const glm::vec3 in_front = {0, 3, -20};
    EXPECT_TRUE(ViewFraming::Project(in_front, {0, 0, 0}, 60, ViewFraming::PORTRAIT_ASPECT, picture).has_value());
    EXPECT_FALSE(ViewFraming::Project({0, 3, 5}, {0, 0, 0}, 60, ViewFraming::PORTRAIT_ASPECT, picture)) << "behind";
    EXPECT_FALSE(ViewFraming::Project(in_front, {0, 180, 0}, 60, ViewFraming::PORTRAIT_ASPECT, picture)) << "turned away";
    // A box reaching through the camera's plane: part of it is behind.
    EXPECT_FALSE(ViewFraming::Project({0, 3, 0}, {0, 0, 0}, 60, ViewFraming::PORTRAIT_ASPECT, Box({-1, 0, -1}, {1, 6, 1})));
}

}  // namespace
