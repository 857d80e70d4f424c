#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/device/TempFolderTest.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace render_assets_test {
namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using ::testing::HasSubstr;

TEST(RenderAssets, ComponentsLoadFromAPrefab) {
    vintrel::test::TestWorld world;
    const auto prefab_load = engine::Resources::Of(*world).LoadPrefab("Prefabs/RenderTest/Pile");
    ASSERT_TRUE(prefab_load.Ok()) << prefab_load.Error();
    SceneObject* prefab = prefab_load.Value();
    const SceneObject& pile = world->Instantiate(*prefab);

    const auto* renderer = pile.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetSprite(), nullptr);
    EXPECT_EQ(renderer->GetSprite()->GetTexture()->GetName(), "Textures/RenderQuad");
    EXPECT_EQ(renderer->GetSprite()->GetSize(), glm::vec2(0.64f, 0.32f));
    EXPECT_EQ(renderer->GetColor(), glm::vec4(1, 128 / 255.0f, 0, 128 / 255.0f));
    EXPECT_TRUE(renderer->GetFlipX());
    EXPECT_FALSE(renderer->GetFlipY());
    EXPECT_EQ(renderer->GetSortingLayerName(), "Piles");
    EXPECT_EQ(renderer->GetSortingOrder(), 6);
    EXPECT_EQ(renderer->GetDrawMode(), engine::SpriteDrawMode::Tiled);
    EXPECT_EQ(renderer->GetSize(), glm::vec2(2, 3));
    EXPECT_EQ(renderer->GetMaskInteraction(), engine::SpriteMaskInteraction::VisibleInsideMask);

    const auto* mask = pile.FindChild("Mask")->GetComponent<engine::SpriteMask>();
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(mask->GetSprite(), nullptr);
    EXPECT_EQ(mask->GetSprite()->GetPivot(), glm::vec2(0, 0));
    EXPECT_EQ(mask->GetSprite()->GetSize(), glm::vec2(2, 1));
    EXPECT_FLOAT_EQ(mask->GetAlphaCutoff(), 0.5f);
    EXPECT_TRUE(mask->IsCustomRangeActive());
    EXPECT_TRUE(mask->IsInRange("Piles", renderer->GetSortingOrder()));
    EXPECT_FALSE(mask->IsInRange("Piles", renderer->GetSortingOrder() + 2));

    const auto* camera = pile.FindChild("Eye")->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->IsOrthographic());
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 7.5f);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 40);
    EXPECT_FLOAT_EQ(camera->GetNearClipPlane(), 1);
    EXPECT_FLOAT_EQ(camera->GetFarClipPlane(), 50);
    EXPECT_FLOAT_EQ(camera->GetDepth(), 2);
    EXPECT_EQ(camera->GetClearColor(), glm::vec4(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1));
    EXPECT_FALSE(camera->IsMain());
    EXPECT_EQ(engine::Camera::GetMain(*world), nullptr);
    EXPECT_TRUE(world.LogLines().empty());
}

class RenderAssetsBroken : public engine::test::TempFolderTest {};

TEST_F(RenderAssetsBroken, BadSpriteReferenceNamesTheField) {
    fs::create_directories(m_folder / "Textures");
    fs::copy_file(fs::path(VINTREL_TEST_ASSETS) / "Textures" / "RenderQuad.png", m_folder / "Textures" / "RenderQuad.png");
    struct Case {
        std::string name;
        std::string component;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"missing texture",
         R"({"type": "SpriteRenderer", "m_sprite": "Textures/Missing"})",
         {"m_sprite", "Textures/Missing", "not found"}},
        {"not a sprite", R"({"type": "SpriteMask", "m_sprite": 12})", {"m_sprite", "expected a sprite"}},
        {"rectangle outside the texture",
         R"({"type": "SpriteRenderer", "m_sprite": {"texture": "Textures/RenderQuad", "rect": [0, 0, 65, 32]}})",
         {"m_sprite", "rect", "64x32"}},
        {"unknown draw mode",
         R"({"type": "SpriteRenderer", "m_drawMode": "Stretched"})",
         {"m_drawMode", "Stretched", "Simple, Sliced, Tiled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(m_folder / "Prefabs");
        std::ofstream(m_folder / "Prefabs" / "Broken.json", std::ios::binary)
            << R"({"name": "Pile", "children": [{"name": "Look", "components": [)" << c.component << "]}]}";
        vintrel::test::TestWorld world(m_folder.string());
        const auto prefab_load = engine::Resources::Of(*world).LoadPrefab("Prefabs/Broken");
        ASSERT_FALSE(prefab_load.Ok());
        const std::string& error = prefab_load.Error();
        EXPECT_THAT(error, HasSubstr("Broken.json"));
        EXPECT_THAT(error, HasSubstr("Pile/Look"));
        for (const std::string& part : c.expected) EXPECT_THAT(error, HasSubstr(part));
    }
}

}  // namespace
}  // namespace render_assets_test
