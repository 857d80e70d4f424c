#include <set>

#include "tests/src/ui/ToolkitUiFixture.h"

namespace toolkit_ui_test {

class RadiusRaycastHandlerTest : public ToolkitUiFixture {};

TEST_F(RadiusRaycastHandlerTest, HigherCanvasSortingOrderWinsWhenBothPagesHoldTheFinger) {
    UIPage& lower = AddPage<PageA>("Lower");
    UIPage& upper = AddPage<PageB>("Upper");
    MakeRoot();
    lower.Enable(true);
    upper.Enable(true);
    ASSERT_GT(upper.GetSortingOrder(), lower.GetSortingOrder());
    EXPECT_EQ(radiusHandler->m_enabledList.size(), 2u);
    EXPECT_EQ(HitAt(CENTRE), "UpperButton");
    handler->UpdateSortingOrder(typeid(PageA));
    EXPECT_EQ(HitAt(CENTRE), "LowerButton");

    // Only one page really holds the finger: it wins whatever the order.
    engine::RectTransform& button = upper.m_buttons[0]->GetObject().GetComponent<engine::Image>()->GetRectTransform();
    button.SetAnchoredPosition({75, 0});
    upper.m_buttons[0]->GetObject().AddComponent<RadiusTouchUI>();
    handler->UpdateSortingOrder(typeid(PageB));
    EXPECT_EQ(HitAt(CENTRE + glm::vec2(-40, 0)), "LowerButton");
    EXPECT_EQ(HitAt(CENTRE + glm::vec2(40, 0)), "UpperButton");
}

TEST_F(RadiusRaycastHandlerTest, PagesBelowAModalPageAndFadingPagesGetNoHits) {
    UIPage& base = AddPage<PageA>("Base", {}, {-150, 0});
    // A small modal panel far from the base page's button.
    UIPage& modal = AddPage<PageB>("Modal", {.modal = true, .darkPanelPosition = {0, 300}, .darkPanelSize = {50, 50}}, {150, 0});
    MakeRoot();
    base.Enable(true);
    EXPECT_EQ(HitAt(CENTRE + glm::vec2(-150, 0)), "BaseButton");
    modal.Enable(true);
    EXPECT_EQ(HitAt(CENTRE + glm::vec2(-150, 0)), "") << "the base page's raycaster is off";
    EXPECT_EQ(HitAt(CENTRE + glm::vec2(150, 0)), "ModalButton");

    modal.Enable(false);
    EXPECT_TRUE(modal.GetObject().IsActiveSelf()) << "still fading out";
    EXPECT_EQ(HitAt(CENTRE + glm::vec2(150, 0)), "");
    EXPECT_EQ(HitAt(CENTRE + glm::vec2(-150, 0)), "BaseButton");
}

TEST_F(RadiusRaycastHandlerTest, TapThroughTheEventSystemClicksTheBestProposal) {
    RecordingPage& page = AddPage<PageA>("Page");
    MakeRoot();
    handler->GotoMenu(typeid(PageA), false, false);
    page.m_buttons[0]->GetObject().AddComponent<RadiusTouchUI>();
    world.Step(30);
    world.Press(CENTRE + glm::vec2(-80, 0));  // 30 past the button's edge
    world.Step();
    world.Release();
    world.Step();
    EXPECT_EQ(page.clicks, std::vector<std::string>{"PageButton"});
}

TEST_F(RadiusRaycastHandlerTest, PoolStartsWithFiftyAndEveryProposalReturnsToIt) {
    ASSERT_EQ(radiusHandler->m_pool.size(), 50u);
    std::set<const RadiusRaycasterResult*> before;
    for (const auto& r : radiusHandler->m_pool) before.insert(r.get());
    std::vector<UIPage*> pages = {&AddPage<PageA>("A"), &AddPage<PageB>("B"), &AddPage<PageC>("C")};
    MakeRoot();
    for (UIPage* page : pages) page->Enable(true);
    EXPECT_EQ(HitAt(CENTRE), "CButton");
    EXPECT_EQ(HitAt(CENTRE + glm::vec2(400, 0)), "");
    ASSERT_EQ(radiusHandler->m_pool.size(), 50u);
    EXPECT_TRUE(radiusHandler->m_rayCasterResults.empty());
    for (const auto& r : radiusHandler->m_pool) {
        EXPECT_TRUE(before.count(r.get())) << "no result object was made";
        EXPECT_TRUE(r->m_list.empty());
        EXPECT_FALSE(r->m_rayCaster);
    }
}

TEST_F(RadiusRaycastHandlerTest, RaycasterAnswersItselfOnlyWithoutAHandler) {
    UIPage& page = AddPage<PageA>("Page");
    MakeRoot();
    page.Enable(true);
    std::vector<engine::RaycastResult> results;
    engine::PointerEventData event;
    event.position = CENTRE;
    page.m_raycaster->Raycast(event, results);
    EXPECT_TRUE(results.empty());
    world->DestroyImmediate(*radiusHandler);
    page.m_raycaster->Raycast(event, results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].gameObject->GetName(), "PageButton");
    EXPECT_EQ(results[0].module.Get(), page.m_raycaster.Get());
}

}  // namespace toolkit_ui_test
