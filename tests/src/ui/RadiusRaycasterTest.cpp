#include "tests/src/ui/ToolkitUiFixture.h"

namespace toolkit_ui_test {

/// One canvas with a radius raycaster, asked directly (the static hit test of one canvas).
class RadiusRaycasterTest : public ToolkitUiFixture {
protected:
    RadiusRaycasterTest() {
        object = &MakePageObject("Canvas", 0);
        caster = object->GetComponent<RadiusRaycaster>();
    }

    engine::Image& AddButton(const std::string& name, glm::vec2 position, glm::vec2 size) {
        return *MakeButton(*object, name, position, size).GetObject().GetComponent<engine::Image>();
    }

    /// The graphic the canvas yields at a point `offset` from the screen centre, or "".
    std::string Best(glm::vec2 offset) {
        std::vector<const engine::Graphic*> found;
        RadiusRaycaster::Raycast(*caster->GetCanvas(), nullptr, CENTRE + offset, found, caster);
        EXPECT_LE(found.size(), 1u);
        return found.empty() ? "" : found[0]->GetObject().GetName();
    }

    engine::SceneObject* object = nullptr;
    RadiusRaycaster* caster = nullptr;
};

// The button spans -10..10 on both axes.
TEST_F(RadiusRaycasterTest, CandidateMargins) {
    engine::Image& button = AddButton("Small", {0, 0}, {20, 20});
    struct Case {
        bool component;
        bool global;
        glm::vec2 offset;
        bool hit;
    };
    const Case cases[] = {
        {false, false, {0, 0}, true},   {false, false, {-40, 0}, false}, {false, false, {-12, 0}, false},
        {true, false, {-40, 0}, true},  // 30 to its left, inside the radius of 35
        {true, false, {-46, 0}, false}, {true, false, {0, 44}, true},    {true, false, {0, -46}, false},
        {false, true, {-19, 0}, true},  {false, true, {19, 0}, true},    {false, true, {-21, 0}, false},
        {false, true, {0, 19}, true},   {false, true, {0, -21}, false},
    };
    for (const Case& c : cases) {
        if (auto* touch = button.GetObject().GetComponent<RadiusTouchUI>()) world->DestroyImmediate(*touch);
        if (c.component) button.GetObject().AddComponent<RadiusTouchUI>();
        caster->m_globalRadiusOverload = c.global;
        EXPECT_EQ(Best(c.offset) == "Small", c.hit) << c.component << c.global << " " << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(RadiusRaycasterTest, ComponentMarginsUseItsRadiiInnerOffsetsAndTheGraphicsScale) {
    engine::Image& button = AddButton("Small", {0, 0}, {20, 20});
    auto& touch = button.GetObject().AddComponent<RadiusTouchUI>();
    touch.m_touchRadiusLeft = 5;
    touch.m_touchRadiusRight = 50;
    EXPECT_EQ(Best({-16, 0}), "");
    EXPECT_EQ(Best({58, 0}), "Small");
    touch.m_useInnerBorderOffset = true;
    touch.m_innerBorderOffsetLeft = 6;
    EXPECT_EQ(Best({-20, 0}), "Small");
    touch.m_overloadGlobalTouchRadius = false;  // back to the caster's 10 on each side, plus the offset
    EXPECT_EQ(Best({-25, 0}), "Small");
    EXPECT_EQ(Best({58, 0}), "");
    touch.m_useInnerBorderOffset = false;
    button.GetTransform().SetLocalScale({2, 2, 1});  // margins are local units: 10 becomes 20 pixels
    EXPECT_EQ(Best({-39, 0}), "Small");
    EXPECT_EQ(Best({-41, 0}), "");
}

TEST_F(RadiusRaycasterTest, CandidatesMustPassTheGraphicsOwnFilter) {
    engine::Image& button = AddButton("Small", {0, 0}, {20, 20});
    button.GetObject().AddComponent<RadiusTouchUI>();
    object->GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(Best({-30, 0}), "");
    object->GetComponent<engine::CanvasGroup>()->SetBlocksRaycasts(true);
    button.SetRaycastTarget(false);
    EXPECT_EQ(Best({0, 0}), "");
}

// Two 40×40 buttons drawn in order (first, second), each with a component (radius 35).
TEST_F(RadiusRaycasterTest, OrderingBetweenOverlappingGraphics) {
    using P = RadiusTouchUI::Priority;
    struct Case {
        const char* rule;
        glm::vec2 first, second;
        P firstPriority, secondPriority;
        glm::vec2 finger;
        const char* winner;
    };
    const Case cases[] = {
        {"high wins though the finger is in the other", {0, 0}, {60, 0}, P::Normal, P::High, {15, 0}, "second"},
        {"high wins, drawn first", {0, 0}, {60, 0}, P::High, P::Normal, {45, 0}, "first"},
        {"inside the real rectangle", {0, 0}, {60, 0}, P::Normal, P::Normal, {15, 0}, "first"},
        {"inside the real rectangle", {0, 0}, {60, 0}, P::Normal, P::Normal, {45, 0}, "second"},
        {"nearer rectangle", {0, 0}, {70, 0}, P::Normal, P::Normal, {30, 0}, "first"},
        {"nearer rectangle", {0, 0}, {70, 0}, P::Normal, P::Normal, {38, 0}, "second"},
        {"equal distance: the second of the pair", {0, 0}, {70, 0}, P::Normal, P::Normal, {35, 0}, "second"},
        {"equal distance: the second of the pair", {70, 0}, {0, 0}, P::Normal, P::Normal, {35, 0}, "second"},
        {"inside both: drawn later", {0, 0}, {10, 0}, P::Normal, P::Normal, {5, 0}, "second"},
    };
    for (const Case& c : cases) {
        engine::Image& first = AddButton("first", c.first, {40, 40});
        engine::Image& second = AddButton("second", c.second, {40, 40});
        first.GetObject().AddComponent<RadiusTouchUI>().m_priority = c.firstPriority;
        second.GetObject().AddComponent<RadiusTouchUI>().m_priority = c.secondPriority;
        EXPECT_EQ(Best(c.finger), c.winner) << c.rule;
        const int order = RadiusRaycaster::CompareGraphics(&first, &second, nullptr, CENTRE + c.finger, caster);
        EXPECT_EQ(order < 0 ? "first" : "second", std::string(c.winner)) << c.rule;
        world->DestroyImmediate(first.GetObject());
        world->DestroyImmediate(second.GetObject());
    }
}

TEST_F(RadiusRaycasterTest, OnlyOneSideWithAComponent) {
    using P = RadiusTouchUI::Priority;
    AddButton("plain", {0, 0}, {40, 40});
    engine::Image& tuned = AddButton("tuned", {10, 0}, {40, 40});
    auto& touch = tuned.GetObject().AddComponent<RadiusTouchUI>();
    struct Case {
        P priority;
        glm::vec2 finger;
        const char* winner;
    };
    const Case cases[] = {
        {P::Low, {5, 0}, "plain"},
        {P::High, {-15, 0}, "tuned"},
        {P::Normal, {5, 0}, "tuned"},    // inside both: drawn later
        {P::Normal, {-15, 0}, "plain"},  // outside the tuned one's real rectangle
    };
    for (const Case& c : cases) {
        touch.m_priority = c.priority;
        EXPECT_EQ(Best(c.finger), c.winner) << static_cast<int>(c.priority) << " " << c.finger.x;
    }
}

TEST_F(RadiusRaycasterTest, IsWithinTestsTheInnerRectangleAndMeasuresTheSquaredDistance) {
    engine::Image& button = AddButton("b", {0, 0}, {20, 20});
    float distance = -1;
    EXPECT_FALSE(RadiusRaycaster::IsWithin(&button, nullptr, CENTRE + glm::vec2(13, -14), caster, distance));
    EXPECT_FLOAT_EQ(distance, 9.0f + 16.0f);
    EXPECT_TRUE(RadiusRaycaster::IsWithin(&button, nullptr, CENTRE + glm::vec2(5, 5), caster, distance));
    EXPECT_FLOAT_EQ(distance, 0.0f);
    auto& touch = button.GetObject().AddComponent<RadiusTouchUI>();
    touch.m_useInnerBorderOffset = true;
    touch.m_innerBorderOffsetRight = 3;
    EXPECT_TRUE(RadiusRaycaster::IsWithin(&button, nullptr, CENTRE + glm::vec2(13, 0), caster, distance));
    EXPECT_FALSE(RadiusRaycaster::IsWithin(nullptr, nullptr, CENTRE, caster, distance));
    EXPECT_FLOAT_EQ(distance, 1000000.0f);
}

TEST_F(RadiusRaycasterTest, OverlayCanvasReportsInvertedOrderPriorities) {
    caster->GetCanvas()->SetSortingOrder(5);
    EXPECT_EQ(caster->GetEventCamera(), nullptr);
    EXPECT_EQ(caster->GetSortOrderPriority(), 2147483647 - 5);
    caster->GetCanvas()->SetSortingOrder(-5);
    EXPECT_EQ(caster->GetSortOrderPriority(), 2147483647) << "clamped, not overflowed";
}

}  // namespace toolkit_ui_test
