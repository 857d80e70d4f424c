#include "engine/render/Camera.h"

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace camera_test {
namespace {

using engine::Camera;
using engine::SceneObject;

testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    const float scale = std::max(1.0f, glm::length(expected));
    if (glm::length(actual - expected) <= tolerance * scale) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x
                                       << ", " << expected.y << ", " << expected.z << ")";
}

// Screen points: a hundredth of a pixel, and the depth as a world distance.
testing::AssertionResult NearScreen(glm::vec3 actual, glm::vec3 expected) {
    if (glm::length(glm::vec2(actual) - glm::vec2(expected)) <= 0.01f &&
        std::abs(actual.z - expected.z) <= 1e-3f * std::max(1.0f, expected.z))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x
                                       << ", " << expected.y << ", " << expected.z << ")";
}

struct Pose {
    std::string name;
    glm::vec3 position;
    glm::vec3 euler;
    bool onRig = false;  // under a moved, rolled and scaled parent
};

const std::vector<Pose>& Poses() {
    static const std::vector<Pose> poses = {
        {"at the origin", {0, 0, 0}, {0, 0, 0}},
        {"moved back", {3, -2, -15}, {0, 0, 0}},
        {"turned and tilted", {1, 4, -8}, {20, -35, 0}},
        {"rolled", {-2, 1, -12}, {0, 0, 40}},
        {"rolled, tilted and turned", {5, 0, -6}, {-15, 70, 120}},
        {"on a moving rig", {1, 0, -3}, {10, 0, 5}, true},
    };
    return poses;
}

// A world with one camera in the given pose; the rig is moved and turned after the camera
// was placed, as a camera rig does.
class CameraPoses : public testing::Test {
protected:
    Camera& Place(const Pose& pose, bool orthographic) {
        m_world = std::make_unique<vintrel::test::TestWorld>();
        SceneObject* parent = nullptr;
        if (pose.onRig) {
            parent = &(*m_world)->CreateObject("Rig");
            parent->GetTransform().SetLocalScale({2, 2, 2});
        }
        SceneObject& object = (*m_world)->CreateObject("Camera", parent);
        object.GetTransform().SetLocalPosition(pose.position);
        object.GetTransform().SetLocalEulerAngles(pose.euler);
        if (parent) {
            parent->GetTransform().SetPosition({4, -3, -20});
            parent->GetTransform().SetEulerAngles({0, 15, 90});
        }
        Camera& camera = object.AddComponent<Camera>();
        camera.m_orthographic = orthographic;
        return camera;
    }

    std::unique_ptr<vintrel::test::TestWorld> m_world;
};

TEST_F(CameraPoses, ScreenAndWorldPointsConvertBothWays) {
    const std::vector<glm::vec2> screen_points = {{0, 0}, {540, 960}, {270, 480}, {100, 700}, {500, 30}};
    const std::vector<float> depths = {0.3f, 5.0f, 60.0f};
    for (const bool orthographic : {false, true}) {
        for (const Pose& pose : Poses()) {
            SCOPED_TRACE(pose.name + (orthographic ? ", orthographic" : ", perspective"));
            const Camera& camera = Place(pose, orthographic);
            const engine::Transform& t = camera.GetTransform();
            const glm::mat4 view_projection = camera.GetProjectionMatrix() * camera.GetViewMatrix();
            for (const glm::vec2 s : screen_points) {
                const engine::Ray ray = camera.ScreenPointToRay(s);
                EXPECT_NEAR(glm::length(ray.GetDirection()), 1.0f, 1e-5f);
                EXPECT_NEAR(glm::dot(ray.GetOrigin() - t.GetPosition(), t.Forward()), camera.m_nearClipPlane, 1e-4f)
                    << "the ray starts on the near plane";
                for (const float depth : depths) {
                    const glm::vec3 world = camera.ScreenToWorldPoint({s, depth});
                    EXPECT_TRUE(NearScreen(camera.WorldToScreenPoint(world), {s, depth}));
                    // The ray passes through the point.
                    const float along = glm::dot(world - ray.GetOrigin(), ray.GetDirection());
                    EXPECT_TRUE(Near(ray.GetPoint(along), world));
                    // The matrices the renderer gets put the point at the same pixel.
                    const glm::vec4 clip = view_projection * glm::vec4(world, 1.0f);
                    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
                    EXPECT_TRUE(NearScreen(glm::vec3((glm::vec2(ndc) * 0.5f + 0.5f) * glm::vec2(540, 960), 0), {s, 0}));
                    if (depth == camera.m_nearClipPlane) {
                        EXPECT_NEAR(ndc.z, -1.0f, 1e-3f) << "near plane at depth -1";
                    }
                }
            }
            const std::vector<glm::vec3> offsets = {{0, 0, 10}, {1.5f, -2, 8}, {-3, 4, 30}};
            for (const glm::vec3 o : offsets) {
                const glm::vec3 p = t.GetPosition() + t.Right() * o.x + t.Up() * o.y + t.Forward() * o.z;
                const glm::vec3 screen = camera.WorldToScreenPoint(p);
                EXPECT_NEAR(screen.z, o.z, 1e-3f) << "z is the distance along the forward axis";
                EXPECT_TRUE(Near(camera.ScreenToWorldPoint(screen), p));
            }
        }
    }
}

TEST_F(CameraPoses, ScreenCentreRayIsTheForwardAxis) {
    for (const bool orthographic : {false, true}) {
        for (const Pose& pose : Poses()) {
            SCOPED_TRACE(pose.name + (orthographic ? ", orthographic" : ", perspective"));
            const Camera& camera = Place(pose, orthographic);
            const engine::Transform& t = camera.GetTransform();
            const engine::Ray ray = camera.ScreenPointToRay(glm::vec3(270, 480, 0));
            EXPECT_TRUE(Near(ray.GetDirection(), t.Forward(), 1e-5f));
            EXPECT_TRUE(Near(ray.GetOrigin(), t.GetPosition() + t.Forward() * camera.m_nearClipPlane));
            if (orthographic) {
                EXPECT_TRUE(Near(camera.ScreenPointToRay(glm::vec2(0, 960)).GetDirection(), t.Forward(), 1e-5f))
                    << "orthographic rays are parallel";
            }
        }
    }
}

TEST(CameraView, ViewHeightFollowsOrthographicSizeAndFieldOfView) {
    struct Case {
        std::string name;
        bool orthographic;
        glm::ivec2 screen;
        float depth;
        glm::vec2 halfView;  // half the view's width and height at that depth
    };
    const float tan30 = std::tan(glm::radians(30.0f));
    const std::vector<Case> cases = {
        {"orthographic portrait", true, {540, 960}, 10, {5 * 540.0f / 960.0f, 5}},
        {"orthographic landscape", true, {800, 600}, 3, {5 * 800.0f / 600.0f, 5}},
        {"perspective portrait", false, {540, 960}, 10, {10 * tan30 * 540.0f / 960.0f, 10 * tan30}},
        {"perspective far", false, {540, 960}, 40, {40 * tan30 * 540.0f / 960.0f, 40 * tan30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vintrel::test::TestWorld world;
        world->GetScreen().SetSize(c.screen.x, c.screen.y);
        SceneObject& object = world->CreateObject("Camera");
        object.GetTransform().SetPosition({2, 3, -10});
        Camera& camera = object.AddComponent<Camera>();
        camera.m_orthographic = c.orthographic;
        const glm::vec2 size(c.screen);
        const glm::vec3 centre(2, 3, -10 + c.depth);
        EXPECT_TRUE(Near(camera.ScreenToWorldPoint({size.x / 2, size.y, c.depth}), centre + glm::vec3(0, c.halfView.y, 0)));
        EXPECT_TRUE(Near(camera.ScreenToWorldPoint({size.x / 2, 0, c.depth}), centre - glm::vec3(0, c.halfView.y, 0)));
        EXPECT_TRUE(Near(camera.ScreenToWorldPoint({size.x, size.y / 2, c.depth}), centre + glm::vec3(c.halfView.x, 0, 0)));
        EXPECT_TRUE(Near(camera.WorldToViewportPoint(centre + glm::vec3(c.halfView, 0)), {1, 1, c.depth}));
    }
}

TEST(CameraMain, FirstEnabledActiveMainCameraInHierarchyOrder) {
    vintrel::test::TestWorld world;
    EXPECT_EQ(Camera::GetMain(*world), nullptr);

    SceneObject& hidden = world->CreateObject("Hidden");
    Camera& under_inactive = world->CreateObject("UnderInactive", &hidden).AddComponent<Camera>();
    hidden.SetActive(false);
    Camera& disabled = world->CreateObject("Disabled").AddComponent<Camera>();
    disabled.SetEnabled(false);
    Camera& inactive = world->CreateObject("Inactive").AddComponent<Camera>();
    inactive.GetObject().SetActive(false);
    Camera& side = world->CreateObject("Side").AddComponent<Camera>();
    side.m_isMain = false;
    EXPECT_EQ(Camera::GetMain(*world), nullptr);

    Camera& first = world->CreateObject("First").AddComponent<Camera>();
    Camera& second = world->CreateObject("Second").AddComponent<Camera>();
    EXPECT_EQ(Camera::GetMain(*world), &first);
    first.GetObject().SetSiblingIndex(world->GetActiveScene().GetRootCount() - 1);
    EXPECT_EQ(Camera::GetMain(*world), &second) << "hierarchy order, not creation order";
    second.SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(*world), &first);
    hidden.SetActive(true);
    EXPECT_EQ(Camera::GetMain(*world), &under_inactive);
}

}  // namespace
}  // namespace camera_test
