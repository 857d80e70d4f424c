#include "engine/ui/HorizontalLayoutGroup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::RectTransform;

// A row of widths 40, 60, 40, 80 with 10 between, some switched off, and a child that is no UI
// element: the active UI ones sit edge to edge with the spacing, centred on the group's middle,
// in hierarchy order.
TEST(HorizontalLayoutGroupTest, ActiveChildrenFormOneCentredRow) {
    struct Case {
        std::vector<bool> active;
        std::vector<float> centres;  // of the active children, left to right
    };
    const std::vector<float> widths{40, 60, 40, 80};
    const Case cases[] = {
        {{true, true, true, true}, {-105, -45, 15, 85}},  // 250 wide: -125 .. 125
        {{true, false, false, false}, {0}},
        {{false, true, false, true}, {-45, 35}},  // 150 wide: -75 .. 75
        {{false, false, false, false}, {}},
    };
    for (const Case& c : cases) {
        vintrel::test::TestWorld world;
        engine::SceneObject& row = world->CreateObject("Row");
        row.AddComponent<RectTransform>().SetSizeDelta({300, 100});
        auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
        group.m_spacing = 10;
        std::vector<RectTransform*> children;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            engine::SceneObject& child = world->CreateObject("Child" + std::to_string(i), &row);
            auto& rect = child.AddComponent<RectTransform>();
            rect.SetSizeDelta({widths[i], 20});
            rect.SetAnchoredPosition({999, 7});
            child.SetActive(c.active[i]);
            children.push_back(&rect);
        }
        // Not a UI element: no part of the row, wherever it sits among the children.
        engine::SceneObject& plain = world->CreateObject("Plain", &row);
        plain.GetTransform().SetLocalPosition({5, 6, 0});
        plain.SetSiblingIndex(1);
        world.Step();
        EXPECT_EQ(plain.GetTransform().GetLocalPosition(), glm::vec3(5, 6, 0));
        std::vector<float> centres;
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (!c.active[i]) {
                EXPECT_EQ(children[i]->GetAnchoredPosition().x, 999) << "an inactive child is left where it was";
                continue;
            }
            centres.push_back(children[i]->GetAnchoredPosition().x);
            EXPECT_EQ(children[i]->GetAnchoredPosition().y, 7) << "its height in the row is its own";
        }
        EXPECT_EQ(centres, c.centres);
    }
}

// A child stretched over the left half of the row takes its width from the row's rectangle,
// and follows it when the row is resized between frames; the placed children's world poses
// follow their new places.
TEST(HorizontalLayoutGroupTest, WidthsFromTheRowsRectangleFollowItsResize) {
    vintrel::test::TestWorld world;
    engine::SceneObject& row = world->CreateObject("Row");
    auto& row_rect = row.AddComponent<RectTransform>();
    row_rect.SetSizeDelta({300, 100});
    row.AddComponent<engine::HorizontalLayoutGroup>();
    auto& stretched = world->CreateObject("Stretched", &row).AddComponent<RectTransform>();
    stretched.SetAnchorMin({0, 0.5f});
    stretched.SetAnchorMax({0.5f, 0.5f});
    stretched.SetSizeDelta({-50, 20});  // 100 wide in a 300 row
    auto& fixed = world->CreateObject("Fixed", &row).AddComponent<RectTransform>();
    fixed.SetSizeDelta({50, 20});
    world.Step();
    EXPECT_EQ(stretched.GetAnchoredPosition().x, -25);  // 150 wide: -75 .. 75
    EXPECT_EQ(fixed.GetAnchoredPosition().x, 50);
    EXPECT_FLOAT_EQ(fixed.GetPosition().x - row_rect.GetPosition().x, 50);

    row_rect.SetSizeDelta({500, 100});  // the stretched child is 200 wide now
    world.Step();
    EXPECT_EQ(stretched.GetAnchoredPosition().x, -25);  // 250 wide: -125 .. 125
    EXPECT_EQ(fixed.GetAnchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(fixed.GetPosition().x - row_rect.GetPosition().x, 100);
    world.Step();
    EXPECT_EQ(fixed.GetAnchoredPosition().x, 100) << "a second layout of the same row moves nothing";
}

}  // namespace
