#include <sstream>

#include "src/ui/UIHandlerB.h"
#include "tests/src/ui/ToolkitUiFixture.h"

namespace toolkit_ui_test {

class PageStackTest : public ToolkitUiFixture {
protected:
    void SetUp() override {
        a = &AddPage<PageA>("A");
        b = &AddPage<PageB>("B");
        c = &AddPage<PageC>("C");
        MakeRoot();
    }

    RecordingPage* ByName(char name) const { return name == 'A' ? a : name == 'B' ? b : c; }

    /// Runs space-separated steps: "A" goes to page A by class, "A<" replaces the current page,
    /// "A!" replaces the stack, "A+" goes to the page object, "pop", "#n" goes to index n.
    void Run(const std::string& steps) {
        std::istringstream in(steps);
        std::string s;
        while (in >> s) {
            if (s == "pop") {
                handler->PopMenu();
            } else if (s[0] == '#') {
                handler->GotoMenu(std::stoi(s.substr(1)));
            } else if (s.size() > 1 && s[1] == '+') {
                handler->GotoMenu(ByName(s[0]), false);
            } else {
                const bool replace_last = s.size() > 1 && s[1] == '<';
                const bool replace_stack = s.size() > 1 && s[1] == '!';
                handler->GotoMenu(typeid(*ByName(s[0])), replace_stack, replace_last);
            }
        }
    }

    std::string Stack() const {
        std::string out;
        for (const auto& page : handler->m_menuStack) out += page->GetObject().GetName();
        return out;
    }
    std::string Enabled() const {
        std::string out;
        for (RecordingPage* page : {a, b, c})
            if (page->IsEnabled()) out += page->GetObject().GetName();
        return out;
    }

    RecordingPage* a = nullptr;
    RecordingPage* b = nullptr;
    RecordingPage* c = nullptr;
};

TEST_F(PageStackTest, RootListsItsPagesAndEveryPageStartsClosed) {
    ASSERT_EQ(UIHandler::I(), handler);
    ASSERT_EQ(handler->m_menus.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        UIPage* page = handler->m_menus[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(page->GetIndex(), i);
        EXPECT_FALSE(page->GetObject().IsActiveSelf());
        EXPECT_FALSE(page->IsEnabled());
    }
    EXPECT_TRUE(handler->ActivedMenus().empty());
    EXPECT_EQ(handler->GetMenu(typeid(RecordingPage)), nullptr) << "found only by the exact class";
    EXPECT_EQ(handler->GetMenu<PageB>(), b);
}

TEST_F(PageStackTest, NavigationRules) {
    struct Case {
        const char* steps;
        const char* stack;
        const char* enabled;
    };
    const Case cases[] = {
        {"A B", "AB", "B"},     {"A B A", "BA", "A"},                      // a page on the stack moves to the top, never twice
        {"A A", "A", "A"},                                                 // the current page is disabled and enabled again
        {"A B C<", "AC", "C"},                                             // replaces the current page
        {"A B C!", "C", "C"},                                              // leaves only the target
        {"A B+", "AB", "B"},                                               // by page: the previous page stays on the stack
        {"A B+ A+", "BA", "A"}, {"A B pop", "A", "A"}, {"A pop", "", ""},  // a one-page stack: disabled, nothing enabled
        {"pop", "", ""},        {"A B #3", "", "A"},                       // index modulo the page count, off the stack
        {"A #2", "", "C"},
    };
    for (const Case& test : cases) {
        handler->HideAllMenus();
        Run(test.steps);
        EXPECT_EQ(Stack(), test.stack) << test.steps;
        EXPECT_EQ(Enabled(), test.enabled) << test.steps;
        for (RecordingPage* page : {a, b, c}) EXPECT_EQ(handler->IsMenuEnabled(typeid(*page)), page->IsEnabled()) << test.steps;
    }
}

TEST_F(PageStackTest, GetUIPageFindsOnlyPagesOnTheStack) {
    b->Enable(true);
    EXPECT_EQ(handler->GetUIPage<PageB>(), nullptr);
    Run("B");
    EXPECT_EQ(handler->GetUIPage<PageB>(), b);
    EXPECT_TRUE(handler->IsCurrMenu(typeid(PageB)));
}

TEST_F(PageStackTest, DestroyedPagesAreDroppedBeforeNavigating) {
    Run("A B");
    world->DestroyImmediate(b->GetObject());
    handler->PopMenu();
    EXPECT_EQ(Stack(), "");
    EXPECT_FALSE(a->IsEnabled()) << "the top live page was closed";
    EXPECT_TRUE(handler->ActivedMenus().empty());
}

class SortingOrderTest : public ToolkitUiFixture {};

TEST_F(SortingOrderTest, CounterOnlyGrowsAndSkipsPagesThatKeepTheirOrder) {
    struct Case {
        PageSettings settings;
        int counterRise;
        int order;  // -1: the new counter value
    };
    const Case cases[] = {
        {{}, 2, -1},
        {{.dontChangeOrder = true, .sortingOrder = 7}, 0, 7},
        {{.sortingOrder = UIPage::MAX_SORTING_ORDER}, 0, UIPage::MAX_SORTING_ORDER},
    };
    std::vector<UIPage*> pages;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = 'P' + std::to_string(i);
        if (i == 0) pages.push_back(&AddPage<PageA>(name, cases[i].settings));
        if (i == 1) pages.push_back(&AddPage<PageB>(name, cases[i].settings));
        if (i == 2) pages.push_back(&AddPage<PageC>(name, cases[i].settings));
    }
    MakeRoot();
    handler->SetSortingOrder(40);
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const int before = handler->SortingOrder();
            handler->GotoMenu(typeid(*pages[i]), false, false);
            EXPECT_EQ(handler->SortingOrder(), before + cases[i].counterRise) << i;
            EXPECT_EQ(pages[i]->GetSortingOrder(), cases[i].order < 0 ? handler->SortingOrder() : cases[i].order) << i;
        }
    }
    // The handler's own raise ignores the page's flags.
    handler->UpdateSortingOrder(typeid(PageB));
    EXPECT_EQ(pages[1]->GetSortingOrder(), handler->SortingOrder());
}

class ModalRuleTest : public ToolkitUiFixture {};

TEST_F(ModalRuleTest, PagesBelowTheTopmostModalPageTakeNoTouches) {
    UIPage& base = AddPage<PageA>("Base");
    UIPage& modal = AddPage<PageB>("Modal", {.modal = true});
    UIPage& overlay = AddPage<PageC>("Overlay", {.modal = true, .dontUseRaycaster = true});
    MakeRoot();
    EXPECT_FALSE(base.IsModalUI());
    EXPECT_TRUE(modal.IsModalUI());
    EXPECT_FALSE(overlay.IsModalUI()) << "a page without raycaster is never modal";

    base.Enable(true);
    modal.Enable(true);
    EXPECT_TRUE(handler->HaveModalNode());
    EXPECT_TRUE(modal.m_raycaster->IsEnabled());
    EXPECT_FALSE(base.m_raycaster->IsEnabled());

    overlay.Enable(true);
    EXPECT_EQ(handler->ActivedMenus().front().Get(), &overlay);
    EXPECT_EQ(handler->m_lasMenu.Get(), &overlay);
    EXPECT_FALSE(overlay.m_raycaster->IsEnabled()) << "never enabled";
    EXPECT_TRUE(modal.m_raycaster->IsEnabled());
    EXPECT_FALSE(base.m_raycaster->IsEnabled());

    modal.Enable(false);
    EXPECT_TRUE(base.m_raycaster->IsEnabled());
    EXPECT_FALSE(handler->HaveModalNode());

    // A dark panel that lets touches through does not make the page modal.
    modal.m_darkBG->SetRaycastTarget(false);
    modal.Enable(true);
    EXPECT_TRUE(base.m_raycaster->IsEnabled());
}

class PageFadeTest : public ToolkitUiFixture {};

TEST_F(PageFadeTest, BackKeyActsOnlyOnEnabledPagesShownAboveNineTenths) {
    RecordingPage& first = AddPage<PageA>("First");
    RecordingPage& second = AddPage<PageB>("Second");
    RecordingPage& noRaycaster = AddPage<PageC>("NoRaycaster", {.dontUseRaycaster = true});
    MakeRoot();
    for (RecordingPage* page : {&first, &second, &noRaycaster}) page->Enable(true);
    world.Step();
    world.Back();
    world.Step();
    ASSERT_LT(first.TransitionFactor(), UIPage::BACK_KEY_FACTOR);
    EXPECT_EQ(first.backs, 0) << "ignored during the fade-in";

    while (first.TransitionFactor() <= UIPage::BACK_KEY_FACTOR) world.Step();
    world.Back();
    world.Step();
    EXPECT_EQ(first.backs, 1);
    EXPECT_EQ(second.backs, 1) << "every open page that meets the test gets it";
    EXPECT_EQ(noRaycaster.backs, 0);

    first.Enable(false);
    world.Back();
    world.Step();
    EXPECT_EQ(first.backs, 1);
    EXPECT_EQ(second.backs, 2);
}

TEST_F(PageFadeTest, DisabledPageFadesThenSwitchesItsObjectOff) {
    UIPage& page = AddPage<PageA>("Page");
    MakeRoot();
    handler->GotoMenu(typeid(PageA), false, false);
    world.Step(60);
    ASSERT_GT(page.TransitionFactor(), 0.99f);
    auto& group = *page.m_canvasGroup;
    EXPECT_FLOAT_EQ(group.GetAlpha(), page.TransitionFactor());

    page.Enable(false);
    EXPECT_FALSE(group.GetBlocksRaycasts()) << "stops taking touches at once";
    float last = page.TransitionFactor();
    int frames = 0;
    while (page.GetObject().IsActiveSelf() && frames < 600) {
        last = page.TransitionFactor();
        world.Step();
        ++frames;
        if (page.GetObject().IsActiveSelf()) {
            EXPECT_FLOAT_EQ(group.GetAlpha(), page.TransitionFactor());
        }
    }
    EXPECT_GT(frames, 3) << "keeps drawing while it fades";
    EXPECT_GE(last, UIPage::HIDE_FACTOR);
    EXPECT_LT(page.TransitionFactor(), UIPage::HIDE_FACTOR) << "off in the first frame below the threshold";
}

class PageButtonTest : public ToolkitUiFixture {};

TEST_F(PageButtonTest, EveryButtonHasOneListenerThatReportsItsName) {
    RecordingPage& page = AddPage<PageA>("Page");
    MakeRoot();
    page.UpdateButtonOnClickedListenter(true);
    ASSERT_EQ(page.m_buttons.size(), 1u);
    engine::Button& button = *page.m_buttons[0];
    EXPECT_EQ(button.OnClick().GetListenerCount(), 1u);
    handler->GotoMenu(typeid(PageA), false, false);
    world.Step(30);
    world.Press(CENTRE);
    world.Step();
    world.Release();
    world.Step();
    EXPECT_EQ(page.clicks, std::vector<std::string>{"PageButton"});
    EXPECT_TRUE(UIPage::IsName(&button, "PageButton"));
    EXPECT_FALSE(UIPage::IsName(&button, "pagebutton"));
}

TEST(UIHandlerBTest, PopOnlyEnablesThePageBelowAndHideOnlySwitchesObjectsOff) {
    vintrel::test::TestWorld world;
    engine::SceneObject& root = world->CreateObject("RootB");
    for (const char* name : {"X", "Y"}) {
        engine::SceneObject& object = world->CreateObject(name, &root);
        object.AddComponent<engine::Canvas>();
        object.AddComponent<engine::CanvasGroup>();
        if (name[0] == 'X') {
            object.AddComponent<PageA>();
        } else {
            object.AddComponent<PageB>();
        }
    }
    UIHandlerB& b = root.AddComponent<UIHandlerB>();
    world.Step();
    ASSERT_EQ(b.m_menus.size(), 2u);
    EXPECT_EQ(b.m_menus[1]->GetIndex(), 1);

    b.GotoMenu(typeid(PageA), false, false);
    b.GotoMenu(typeid(PageB), false, false);
    UIPage& x = *b.m_menus[0];
    const int order = x.GetSortingOrder();
    b.PopMenu();
    EXPECT_TRUE(x.IsEnabled());
    EXPECT_EQ(x.GetSortingOrder(), order) << "no reordering on pop";
    ASSERT_EQ(b.m_menuStack.size(), 1u);

    b.HideAllMenus();
    EXPECT_FALSE(x.GetObject().IsActiveSelf());
    EXPECT_TRUE(x.IsEnabled()) << "hiding does not disable";
    EXPECT_EQ(b.m_menuStack.size(), 1u) << "nor empty the stack";

    const int counter = UIHandlerB::SortingOrder();
    b.UpdateSortingOrder(typeid(PageB));
    EXPECT_EQ(UIHandlerB::SortingOrder(), counter + 1);
    EXPECT_EQ(b.m_menus[1]->GetSortingOrder(), counter + 1);
}

}  // namespace toolkit_ui_test
