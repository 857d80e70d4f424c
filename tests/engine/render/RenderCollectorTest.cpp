#include "engine/core/internal/WorldInternals.h"
#include "engine/render/RenderCollector.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace render_collector_test {
namespace {

using engine::Camera;
using engine::SceneDraw;
using engine::SceneObject;
using engine::SpriteRenderer;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Every drawable of these tests has a texture of its own, named after its object.
engine::SpritePtr Named(const std::string& name) {
    return std::make_shared<engine::Sprite>(engine::Texture::FromBitmap(engine::Bitmap(100, 100), name));
}

std::vector<std::string> Names(const engine::RenderFrame& frame, std::size_t camera) {
    std::vector<std::string> out;
    const engine::CameraPass& pass = frame.cameras.at(camera);
    for (std::size_t i = 0; i < pass.order.size(); ++i) {
        const engine::Texture* texture = frame.Draw(pass, i).quad.texture;
        out.push_back(texture ? texture->GetName() : "?");
    }
    return out;
}

// A world with the test assets' layers (Background, Default, Piles, Foreground) and a
// camera at z = -10 looking along +z.
class RenderCollectorTest : public testing::Test {
protected:
    RenderCollectorTest() {
        SceneObject& eye = m_world->CreateObject("Eye");
        eye.GetTransform().SetPosition({0, 0, -10});
        m_camera = &eye.AddComponent<Camera>();
    }

    SpriteRenderer& AddSprite(const std::string& name, const std::string& layer, int order, glm::vec3 position = {0, 0, 0},
                              SceneObject* parent = nullptr) {
        SceneObject& object = m_world->CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(Named(name));
        renderer.SetSortingLayerName(layer);
        renderer.SetSortingOrder(order);
        return renderer;
    }

    const engine::RenderFrame& Frame() {
        m_world.Step();
        return static_cast<engine::NullRenderer&>(engine::Renderer::Of(*m_world)).LastFrame();
    }

    vintrel::test::TestWorld m_world;
    Camera* m_camera = nullptr;
};

TEST_F(RenderCollectorTest, DrawsBackToFrontByLayerOrderDistanceAndHierarchy) {
    SceneObject& group = m_world->CreateObject("Group");
    AddSprite("Front", "Foreground", -5);
    AddSprite("BackHigh", "Background", 100);
    AddSprite("PileNear", "Piles", 2, {0, 0, 0});
    AddSprite("PileFar", "Piles", 2, {1, 0, 5});
    AddSprite("TieA", "Piles", 3);
    AddSprite("TieB", "Piles", 3, {0, 0, 0}, &group);  // earlier in the hierarchy than TieA
    AddSprite("Middle", "Default", 0);
    AddSprite("Unknown", "Nowhere", 1);  // drawn as Default
    auto& pile_mask = m_world->CreateObject("PileMask").AddComponent<engine::SpriteMask>();
    pile_mask.SetSprite(Named("PileMask"));
    pile_mask.SetBackSortingLayerName("Piles");
    pile_mask.SetBackSortingOrder(1);
    pile_mask.SetFrontSortingLayerName("Piles");
    pile_mask.SetFrontSortingOrder(3);
    auto& wide_mask = m_world->CreateObject("WideMask").AddComponent<engine::SpriteMask>();
    wide_mask.SetSprite(Named("WideMask"));
    wide_mask.SetCustomRangeActive(false);

    const std::vector<std::string> expected = {"WideMask", "BackHigh", "Middle", "Unknown", "PileMask",
                                               "PileFar",  "PileNear", "TieB",   "TieA",    "Front"};
    const engine::RenderFrame& frame = Frame();
    ASSERT_EQ(frame.cameras.size(), 1u);
    EXPECT_THAT(Names(frame, 0), ElementsAreArray(expected));
    EXPECT_EQ(frame.screenWidth, 540);
    EXPECT_EQ(frame.screenHeight, 960);

    const SceneDraw& mask_draw = frame.Draw(frame.cameras[0], 4);
    EXPECT_EQ(mask_draw.kind, SceneDraw::Kind::Mask);
    EXPECT_EQ(mask_draw.maskBack, (engine::SortingKey{2, 1}));
    EXPECT_EQ(mask_draw.maskFront, (engine::SortingKey{2, 3}));
    EXPECT_EQ(frame.Draw(frame.cameras[0], 5).layer, 2);
    EXPECT_EQ(frame.Draw(frame.cameras[0], 5).model,
              m_world->GetActiveScene().FindRoot("PileFar")->GetTransform().GetLocalToWorld());

    // The same scene again: the unknown layer was reported once.
    EXPECT_THAT(Names(Frame(), 0), ElementsAreArray(expected));
    EXPECT_EQ(std::count_if(m_world.LogLines().begin(), m_world.LogLines().end(),
                            [](const std::string& line) { return line.find("Nowhere") != std::string::npos; }),
              1);
}

TEST_F(RenderCollectorTest, LeavesOutWhatDoesNotDraw) {
    AddSprite("Shown", "Default", 0);
    AddSprite("Disabled", "Default", 0).SetEnabled(false);
    AddSprite("Inactive", "Default", 0).GetObject().SetActive(false);
    SceneObject& hidden_parent = m_world->CreateObject("HiddenParent");
    AddSprite("UnderInactive", "Default", 0, {}, &hidden_parent);
    hidden_parent.SetActive(false);
    AddSprite("NoSprite", "Default", 0).SetSprite(nullptr);
    m_world->CreateObject("MaskWithoutSprite").AddComponent<engine::SpriteMask>();
    auto& disabled_mask = m_world->CreateObject("DisabledMask").AddComponent<engine::SpriteMask>();
    disabled_mask.SetSprite(Named("DisabledMask"));
    disabled_mask.SetEnabled(false);
    auto prefab = engine::WorldInternals::CreateTemplate(*m_world, "Template");
    prefab->AddComponent<SpriteRenderer>().SetSprite(Named("Template"));

    EXPECT_THAT(Names(Frame(), 0), ElementsAre("Shown"));
}

TEST_F(RenderCollectorTest, FollowsChangesBetweenFrames) {
    SpriteRenderer& first = AddSprite("First", "Default", 0);
    SpriteRenderer& second = AddSprite("Second", "Default", 1);
    EXPECT_THAT(Names(Frame(), 0), ElementsAre("First", "Second"));

    second.GetObject().SetActive(false);
    AddSprite("Added", "Default", -1);
    first.SetSortingOrder(5);
    EXPECT_THAT(Names(Frame(), 0), ElementsAre("Added", "First"));

    m_world->DestroyImmediate(first.GetObject());
    second.GetObject().SetActive(true);
    m_world->Destroy(*m_camera);
    EXPECT_THAT(Names(Frame(), 0), ElementsAre("Added", "Second"));
    EXPECT_TRUE(Frame().cameras.empty()) << "the camera was destroyed at the end of the last frame";
}

// The collector keeps the list of drawables that are active and enabled from frame to frame.
// After each change below, made between two frames on from the state the earlier ones left,
// the next frame draws exactly what a fresh look at every renderer finds.
TEST_F(RenderCollectorTest, TheKeptActiveDrawablesFollowEveryActivationAndEnabling) {
    SceneObject& group = m_world->CreateObject("Group");
    std::vector<SpriteRenderer*> renderers = {&AddSprite("A", "Default", 0), &AddSprite("B", "Default", 1, {}, &group),
                                              &AddSprite("C", "Default", 2, {}, &group), &AddSprite("D", "Default", 3)};
    SpriteRenderer* late = nullptr;
    auto remove = [&](SpriteRenderer* r) { std::erase(renderers, r); };
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"a renderer disabled", [&] { renderers[0]->SetEnabled(false); }},
        {"a parent deactivated", [&] { group.SetActive(false); }},
        {"a renderer disabled under the inactive parent", [&] { renderers[2]->SetEnabled(false); }},
        {"the parent reactivated", [&] { group.SetActive(true); }},
        {"the renderers enabled again",
         [&] {
             renderers[0]->SetEnabled(true);
             renderers[2]->SetEnabled(true);
         }},
        {"a drawable's own object deactivated", [&] { renderers[3]->GetObject().SetActive(false); }},
        {"a renderer added disabled",
         [&] {
             late = &AddSprite("E", "Default", 4);
             late->SetEnabled(false);
             renderers.push_back(late);
         }},
        {"the added renderer enabled", [&] { late->SetEnabled(true); }},
        {"an object activated and a renderer disabled and enabled again in one frame",
         [&] {
             renderers[3]->GetObject().SetActive(true);
             renderers[1]->SetEnabled(false);
             renderers[1]->SetEnabled(true);
         }},
        {"a renderer destroyed",
         [&] {
             SpriteRenderer* gone = renderers[1];
             remove(gone);
             m_world->DestroyImmediate(*gone);
         }},
    };
    for (const auto& [what, apply] : changes) {
        apply();
        std::vector<std::string> fresh;
        for (const SpriteRenderer* r : renderers)
            if (r->IsActiveAndEnabled()) fresh.push_back(r->GetName());
        EXPECT_THAT(Names(Frame(), 0), ElementsAreArray(fresh)) << what;
    }
}

TEST_F(RenderCollectorTest, OnePassPerCameraInDepthOrderWithItsOwnDistances) {
    AddSprite("AtZero", "Default", 0, {0, 0, 0});
    AddSprite("AtFive", "Default", 0, {0, 0, 5});
    m_camera->SetDepth(1);
    m_camera->SetClearColor({0.1f, 0.2f, 0.3f, 1});
    // Looking back along -z from z = 20: the sprite at z = 0 is now the farther one.
    SceneObject& back = m_world->CreateObject("Back");
    back.GetTransform().SetPosition({0, 0, 20});
    back.GetTransform().SetEulerAngles({0, 180, 0});
    Camera& back_camera = back.AddComponent<Camera>();
    back_camera.SetDepth(-1);
    back_camera.SetOrthographic(true);
    m_world->CreateObject("Off").AddComponent<Camera>().SetEnabled(false);
    SceneObject& same_depth_object = m_world->CreateObject("SameDepth");
    same_depth_object.GetTransform().SetPosition({0, 3, -10});  // a view of its own
    Camera& same_depth = same_depth_object.AddComponent<Camera>();
    same_depth.SetDepth(1);

    const engine::RenderFrame& frame = Frame();
    ASSERT_EQ(frame.cameras.size(), 3u);
    EXPECT_EQ(frame.cameras[0].view, back_camera.GetViewMatrix());
    EXPECT_EQ(frame.cameras[1].view, m_camera->GetViewMatrix());
    EXPECT_EQ(frame.cameras[2].view, same_depth.GetViewMatrix()) << "equal depths keep the hierarchy order";
    EXPECT_THAT(Names(frame, 0), ElementsAre("AtZero", "AtFive"));
    EXPECT_THAT(Names(frame, 1), ElementsAre("AtFive", "AtZero"));
    EXPECT_EQ(frame.cameras[0].projection, back_camera.GetProjectionMatrix());
    EXPECT_EQ(frame.cameras[1].clearColor, glm::vec4(0.1f, 0.2f, 0.3f, 1));
}

TEST_F(RenderCollectorTest, ParticleSystemsWithLiveParticles) {
    auto add_system = [&](const std::string& name, int order, bool world_space) -> engine::ParticleSystem& {
        SceneObject& object = m_world->CreateObject(name);
        object.GetTransform().SetPosition({2, 3, 0});
        auto& system = object.AddComponent<engine::ParticleSystem>();
        system.m_sprite = Named(name);
        system.Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        system.m_sortingOrder = order;
        system.m_simulationSpace =
            world_space ? engine::ParticleSystem::SimulationSpace::World : engine::ParticleSystem::SimulationSpace::Local;
        return system;
    };
    add_system("Local", 2, false).Emit(3);
    add_system("WorldSpace", 1, true).Emit(3);
    add_system("Spent", 0, false);
    AddSprite("Sprite", "Default", 3);

    const engine::RenderFrame& frame = Frame();
    EXPECT_THAT(Names(frame, 0), ElementsAre("WorldSpace", "Local", "Sprite"));
    const SceneDraw& world_space = frame.Draw(frame.cameras[0], 0);
    EXPECT_EQ(world_space.kind, SceneDraw::Kind::Particles);
    EXPECT_EQ(world_space.particles.size(), 3u);
    EXPECT_EQ(world_space.model, glm::mat4(1.0f)) << "world-space particles carry world positions";
    EXPECT_EQ(frame.Draw(frame.cameras[0], 1).model,
              m_world->GetActiveScene().FindRoot("Local")->GetTransform().GetLocalToWorld());
}

}  // namespace
}  // namespace render_collector_test
