#include "engine/assets/Resources.h"
#include "tests/src/ui/ToolkitUiFixture.h"

namespace toolkit_ui_test {

class ToolkitUiAssetTest : public ToolkitUiFixture {};

TEST_F(ToolkitUiAssetTest, UiRootTemplateBuildsAWorkingPageStack) {
    engine::SceneObject* prefab = world->GetResources().LoadPrefab("Prefabs/ToolkitUi/UIRoot");
    ASSERT_NE(prefab, nullptr) << (world.LogLines().empty() ? "" : world.LogLines().back());
    engine::SceneObject& copy = world->Instantiate(*prefab);
    UIHandler* ui = UIHandler::I();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(&ui->GetObject(), &copy);
    EXPECT_TRUE(ui->m_audio);
    ASSERT_EQ(ui->m_menus.size(), 1u);
    UIPage& page = *ui->m_menus[0];
    EXPECT_FLOAT_EQ(page.m_fSmoothDampTime, 0.1f);
    EXPECT_TRUE(page.m_darkBG && page.m_raycaster && page.m_canvasGroup && page.m_canvas);
    EXPECT_FALSE(page.GetObject().IsActiveSelf());

    ui->GotoMenu(typeid(UIPage), false, false);
    EXPECT_EQ(page.GetSortingOrder(), 102) << "counted on from the template's start value";
    EXPECT_TRUE(page.IsModalUI());
    EXPECT_FLOAT_EQ(page.m_raycaster->m_globalRadiusOverloadX, 15.0f);
    // The High button (20×20 at the centre) reaches 50 to its left and wins over the plain dark panel.
    EXPECT_EQ(HitAt(CENTRE + glm::vec2(-55, 0)), "OkButton");
    EXPECT_EQ(HitAt(CENTRE + glm::vec2(-100, 0)), "DarkPanel");
}

TEST_F(ToolkitUiAssetTest, UnknownPriorityNameIsReported) {
    std::string error;
    EXPECT_EQ(world->GetResources().LoadPrefab("Prefabs/ToolkitUi/BadPriority", &error), nullptr);
    EXPECT_NE(error.find("Urgent"), std::string::npos) << error;
}

}  // namespace toolkit_ui_test
