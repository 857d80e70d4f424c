#include <cmath>

#include "engine/render/NullRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {

using engine::RectTransform;

class RectTransformTest : public ::testing::Test {
protected:
    RectTransformTest() {
        parent = &world->CreateObject("Parent").AddComponent<RectTransform>();
        parent->SetSizeDelta({400, 300});
        child = &world->CreateObject("Child", &parent->GetObject()).AddComponent<RectTransform>();
    }
    vintrel::test::TestWorld world;
    RectTransform* parent = nullptr;
    RectTransform* child = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        const char* name;
        glm::vec2 anchor_min, anchor_max, pivot, size_delta, anchored;
        glm::vec4 rect;      // expected local rect
        glm::vec2 local_xy;  // expected local position
    };
    // The parent's rectangle runs from (-200, -150) to (200, 150).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20}},
        {"bottom-left corner, pivot bottom-left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {5, 5}, {0, 0, 100, 50}, {-195, -145}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {-100, -50, 100, 50}, {200, 150}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {-180, -140, 360, 280}, {0, 0}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, -10}, {-200, -60, 400, 60}, {0, 140}},
    };
    for (const Case& c : cases) {
        child->SetAnchorMin(c.anchor_min);
        child->SetAnchorMax(c.anchor_max);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.size_delta);
        child->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(child->GetRect(), c.rect) << c.name;
        EXPECT_EQ(glm::vec2(child->GetLocalPosition()), c.local_xy) << c.name;
    }
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionAndBack) {
    child->SetAnchorMin({1, 0});
    child->SetAnchorMax({1, 0});
    child->SetLocalPosition({150, -100, 7});
    EXPECT_EQ(child->GetAnchoredPosition(), glm::vec2(-50, 50));
    child->SetPosition(child->GetPosition() + glm::vec3(10, 0, 0));
    EXPECT_EQ(child->GetAnchoredPosition(), glm::vec2(-40, 50));
    child->SetAnchoredPosition({0, 0});
    EXPECT_EQ(child->GetLocalPosition(), glm::vec3(200, -150, 7)) << "z is left alone";
}

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentsSize) {
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetSizeDelta({0, 0});
    auto& grandchild = world->CreateObject("Grandchild", &child->GetObject()).AddComponent<RectTransform>();
    grandchild.SetAnchorMin({1, 1});
    grandchild.SetAnchorMax({1, 1});
    grandchild.SetAnchoredPosition({-10, -10});
    parent->SetSizeDelta({800, 100});
    EXPECT_EQ(child->GetSize(), glm::vec2(800, 100));
    EXPECT_EQ(glm::vec2(grandchild.GetPosition()), glm::vec2(390, 40));
    parent->SetPivot({0, 0});  // moves the parent's rectangle relative to its own origin
    EXPECT_EQ(glm::vec2(grandchild.GetPosition()), glm::vec2(790, 90));
}

TEST_F(RectTransformTest, ReplacesThePlainTransformOnceAndKeepsThePose) {
    engine::SceneObject& object = world->CreateObject("Plain");
    object.GetTransform().SetLocalPosition({3, 4, 5});
    object.GetTransform().SetLocalScale({2, 2, 2});
    auto& rect = object.AddComponent<RectTransform>();
    EXPECT_EQ(&object.GetTransform(), &rect);
    EXPECT_EQ(rect.GetLocalPosition(), glm::vec3(3, 4, 5));
    EXPECT_EQ(rect.GetLocalScale(), glm::vec3(2));
    EXPECT_THROW(object.AddComponent<RectTransform>(), std::logic_error);
    // A copy keeps the rectangle.
    rect.SetSizeDelta({12, 34});
    engine::SceneObject& copy = world->Instantiate(object);
    auto* copied = copy.GetComponent<RectTransform>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetSizeDelta(), glm::vec2(12, 34));
    EXPECT_EQ(copied->GetLocalPosition(), glm::vec3(3, 4, 5));
}

TEST(CanvasScaleTest, ScaleFactorBlendsWidthAndHeightRatios) {
    struct Case {
        int width, height;
        float match;
        float expected;
    };
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},
        {540, 960, 0.5f, 0.5f},
        {540, 960, 0.0f, 0.5f},
        {1080, 960, 0.0f, 1.0f},
        {1080, 960, 1.0f, 0.5f},
        {1080, 960, 0.5f, std::sqrt(0.5f)},
        {2160, 1920, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        vintrel::test::TestWorld world;
        world->GetScreen().SetSize(c.width, c.height);
        auto& canvas = world->CreateObject("Canvas").AddComponent<engine::Canvas>();
        canvas.m_matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.GetScaleFactor(), c.expected, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
        // The root canvas covers the screen exactly.
        canvas.UpdateLayout();
        const auto corners = static_cast<engine::RectTransform&>(canvas.GetTransform()).GetWorldCorners();
        EXPECT_NEAR(corners[0].x, 0, 1e-3f);
        EXPECT_NEAR(corners[0].y, 0, 1e-3f);
        EXPECT_NEAR(corners[2].x, c.width, 1e-2f);
        EXPECT_NEAR(corners[2].y, c.height, 1e-2f);
    }
}

class UiCollectorTest : public UiFixture {
protected:
    const engine::RenderFrame& DrawFrame() {
        world.Step();
        return dynamic_cast<engine::NullRenderer&>(engine::Renderer::Of(*world)).LastFrame();
    }
};

TEST_F(UiCollectorTest, CanvasesDrawInSortingOrderWithGroupOpacityAndTint) {
    engine::Canvas* top = MakeCanvas("Top", 10);
    engine::Canvas* bottom = MakeCanvas("Bottom", -3);
    MakeImage("TopImage", {300, 300}, {10, 10}, &top->GetObject());
    MakeImage("BottomImage", {300, 300}, {10, 10}, &bottom->GetObject());
    engine::Image& faded = MakeImage("Faded", {0, 0}, {10, 10});
    faded.SetColor({1, 0.5f, 1, 0.8f});
    canvas->GetObject().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    MakeImage("Hidden", {0, 0}, {10, 10}).GetObject().SetActive(false);
    MakeButton("Pressed", {0, 0}, {10, 10});

    world.Press({270, 480});
    const engine::RenderFrame& frame = DrawFrame();
    ASSERT_EQ(frame.canvases.size(), 3u);
    EXPECT_EQ(frame.canvases[0].sortingOrder, bottom->GetSortingOrder());
    EXPECT_EQ(frame.canvases[1].sortingOrder, canvas->GetSortingOrder());
    EXPECT_EQ(frame.canvases[2].sortingOrder, top->GetSortingOrder());
    const auto& draws = frame.canvases[1].draws;
    ASSERT_EQ(draws.size(), 2u) << "the inactive image is not drawn";
    EXPECT_EQ(draws[0].color, glm::vec4(1, 0.5f, 1, 0.4f));
    EXPECT_EQ(draws[1].color, glm::vec4(0.78f, 0.78f, 0.78f, 0.5f)) << "pressed tint, then the group's alpha";
    // Overlay passes are in screen pixels: the 10×10 design-unit image is 5 px wide at the centre.
    const glm::vec4& rect = draws[0].quad.rect;
    const glm::vec4 corner = draws[0].model * glm::vec4(rect.x, rect.y, 0, 1);
    EXPECT_NEAR(corner.x, 270 - 2.5f, 1e-3f);
    EXPECT_NEAR(corner.y, 480 - 2.5f, 1e-3f);
}

}  // namespace ui_test
