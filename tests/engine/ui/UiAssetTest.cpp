#include <gmock/gmock.h>

#include "engine/assets/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {

TEST(UiAssetTest, UiTreeLoadsFromJsonAndWorksWhenInstantiated) {
    vintrel::test::TestWorld world;
    engine::SceneObject* prefab = engine::Resources::Of(*world).LoadPrefab("Prefabs/UiTest/Hud").ValueOr(nullptr);
    ASSERT_NE(prefab, nullptr) << (world.LogLines().empty() ? "" : world.LogLines().back());
    world->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    engine::SceneObject& hud = world->Instantiate(*prefab);

    auto* canvas = hud.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetSortingOrder(), 4);
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 0.5f);  // matched on the height: 960 / 1920
    EXPECT_FLOAT_EQ(hud.GetComponent<engine::CanvasGroup>()->GetAlpha(), 0.5f);

    engine::SceneObject* play = hud.Find("PlayButton");
    ASSERT_NE(play, nullptr);
    auto* rect = play->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetSize(), glm::vec2(300, 120));
    auto* image = play->GetComponent<engine::Image>();
    EXPECT_EQ(image->GetType(), engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.5f);
    auto* button = play->GetComponent<engine::Button>();
    EXPECT_EQ(button->GetTargetGraphic(), image) << "the reference points into the copy";

    auto* label = hud.Find("PlayButton/Label")->GetComponent<engine::RichText>();
    EXPECT_EQ(label->GetPlainText(), "PLAY");
    EXPECT_EQ(label->GetRectTransform().GetSize(), glm::vec2(300, 120));

    // Bottom-centred, 200 units up: on screen x 195..345, y 100..160.
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    world.Press({270, 130});
    world.Step();
    world.Release();
    world.Step();
    EXPECT_EQ(clicks, 1);
}

TEST(UiAssetTest, UnknownEnumNameIsReportedWithTheField) {
    vintrel::test::TestWorld world;
    const auto prefab_load = engine::Resources::Of(*world).LoadPrefab("Prefabs/UiTest/BadAlignment");
    ASSERT_FALSE(prefab_load.Ok());
    const std::string& error = prefab_load.Error();
    EXPECT_THAT(error, ::testing::HasSubstr("m_alignment"));
    EXPECT_THAT(error, ::testing::HasSubstr("MiddleCenter"));
}

}  // namespace ui_test
