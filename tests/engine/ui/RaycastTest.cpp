#include <cmath>

#include <gmock/gmock.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_test {

using engine::CanvasGroup;
using engine::Image;

class RaycastTest : public UiFixture {};

// The canvas maps 1080×1920 design units onto the 540×960 screen: a 200×100 image at the
// centre covers screen x 220..320, y 455..505.
TEST_F(RaycastTest, HitsOnlyInsideTheRectangleOfEnabledTargets) {
    Image& image = MakeImage("Target", {0, 0}, {200, 100});
    struct Case {
        glm::vec2 screen;
        bool hit;
    };
    const Case cases[] = {{{270, 480}, true},  {{220.5f, 455.5f}, true}, {{319.5f, 504.5f}, true},
                          {{219, 480}, false}, {{321, 480}, false},      {{270, 507}, false}};
    for (const Case& c : cases) EXPECT_EQ(HitAt(c.screen) == "Target", c.hit) << c.screen.x << "," << c.screen.y;

    image.SetRaycastTarget(false);
    EXPECT_EQ(HitAt({270, 480}), "");
    image.SetRaycastTarget(true);
    image.SetEnabled(false);
    EXPECT_EQ(HitAt({270, 480}), "");
    image.SetEnabled(true);
    image.GetObject().SetActive(false);
    EXPECT_EQ(HitAt({270, 480}), "");
}

TEST_F(RaycastTest, TopmostGraphicWinsWithinAndAcrossCanvases) {
    MakeImage("Back", {0, 0}, {400, 400});
    MakeImage("Front", {0, 0}, {100, 100});
    EXPECT_EQ(HitAt({270, 480}), "Front");  // drawn later
    EXPECT_EQ(HitAt({270 + 60, 480}), "Back");

    // A nested canvas draws its own pass in its own sorting order.
    engine::Canvas* popup = MakeCanvas("Popup", 5, &canvas->GetObject());
    MakeImage("PopupImage", {0, 0}, {50, 50}, &popup->GetObject());
    EXPECT_EQ(HitAt({270, 480}), "PopupImage");
    popup->SetSortingOrder(-1);
    EXPECT_EQ(HitAt({270, 480}), "Front");
}

TEST_F(RaycastTest, MovedAndRotatedGraphicsAreHitWhereTheyAre) {
    Image& image = MakeImage("Diamond", {0, 0}, {200, 200});
    image.GetTransform().SetLocalEulerAngles({0, 0, 45});
    // Inside the unrotated square's corner but outside the diamond.
    EXPECT_EQ(HitAt({270 + 45, 480 + 45}), "");
    EXPECT_EQ(HitAt({270 + 65, 480}), "Diamond");  // the diamond reaches 70.7 px along the axes
    image.GetRectTransform().SetAnchoredPosition({400, 0});
    EXPECT_EQ(HitAt({270 + 200, 480}), "Diamond");
    EXPECT_EQ(HitAt({270, 480}), "");
}

TEST_F(RaycastTest, CanvasGroupThatBlocksNoTouchesLetsThemPassThrough) {
    MakeImage("Below", {0, 0}, {400, 400});
    engine::SceneObject& panel = world->CreateObject("Panel", &canvas->GetObject());
    panel.AddComponent<engine::RectTransform>();
    auto& group = panel.AddComponent<CanvasGroup>();
    MakeImage("Inside", {0, 0}, {100, 100}, &panel);
    EXPECT_EQ(HitAt({270, 480}), "Inside");

    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt({270, 480}), "Below");
    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(true);
    EXPECT_EQ(HitAt({270, 480}), "Inside") << "opacity alone does not stop touches";

    // A group that ignores its parents takes touches again under a blocking one.
    group.SetBlocksRaycasts(false);
    engine::SceneObject& inner = world->CreateObject("Inner", &panel);
    inner.AddComponent<engine::RectTransform>();
    inner.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    MakeImage("Independent", {0, 0}, {20, 20}, &inner);
    EXPECT_EQ(HitAt({270, 480}), "Independent");
    EXPECT_EQ(HitAt({270 + 40, 480}), "Below");
}

TEST_F(RaycastTest, CameraCanvasIsHitThroughItsCamera) {
    engine::SceneObject& camera_object = world->CreateObject("Camera");
    auto& camera = camera_object.AddComponent<engine::Camera>();
    camera_object.GetTransform().SetPosition({3, -2, -10});
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&camera);
    canvas->m_planeDistance = 10.0f;
    MakeImage("Centre", {0, 0}, {200, 100});
    MakeImage("Corner", {-540 + 50, 960 - 50}, {100, 100});  // top-left corner of the design
    EXPECT_EQ(HitAt({270, 480}), "Centre");
    EXPECT_EQ(HitAt({10, 950}), "Corner");
    EXPECT_EQ(HitAt({60, 900}), "");

    // The canvas follows its camera wherever it goes.
    camera_object.GetTransform().SetPosition({-40, 7, 3});
    camera_object.GetTransform().SetEulerAngles({10, 30, 90});
    EXPECT_EQ(HitAt({10, 950}), "Corner");
    EXPECT_EQ(HitAt({270, 480}), "Centre");
    EXPECT_EQ(HitAt({60, 900}), "");
}

TEST_F(RaycastTest, ResizedScreenKeepsAnchoredElementsInTheirCorner) {
    Image& corner = MakeImage("TopRight", {-50, -50}, {100, 100});
    corner.GetRectTransform().SetAnchorMin({1, 1});
    corner.GetRectTransform().SetAnchorMax({1, 1});
    EXPECT_EQ(HitAt({540 - 25, 960 - 25}), "TopRight");
    world->GetScreen().SetSize(1080, 1200);
    // Scale factor now sqrt(1 * 0.625): the element stays in the corner at that scale.
    const float s = std::sqrt(0.625f);
    EXPECT_EQ(HitAt({1080 - 50 * s, 1200 - 50 * s}), "TopRight");
    EXPECT_EQ(HitAt({1080 - 101 * s, 1200 - 50 * s}), "");
}

class ClickTest : public UiFixture {
protected:
    void Tap(glm::vec2 down, glm::vec2 up) {
        world.Press(down);
        world.Step();
        if (up != down) world.Move(up);
        world.Step();
        world.Release();
        world.Step();
    }
};

TEST_F(ClickTest, ButtonClicksOnlyWhenDownAndUpLandOnIt) {
    engine::Button& button = MakeButton("Play", {0, 0}, {200, 100});
    MakeImage("Elsewhere", {0, 400}, {200, 100});
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    struct Case {
        const char* name;
        glm::vec2 down, up;
        int clicks;
    };
    const glm::vec2 on{270, 480}, off{270, 580}, other{270, 680};
    const Case cases[] = {
        {"down and up on it", on, on, 1},
        {"down on it, up off it", on, off, 0},
        {"down off it, up on it", off, on, 0},
        {"down on another graphic, up on it", other, on, 0},
        {"moved within it before up", on, on + glm::vec2(20, 10), 1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
    EXPECT_THAT(world.Events(), ::testing::Contains("ui_click"));
}

TEST_F(ClickTest, NotInteractableButtonsDoNotClick) {
    engine::Button& button = MakeButton("Play", {0, 0}, {200, 100});
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    button.SetInteractable(false);
    Tap({270, 480}, {270, 480});
    EXPECT_EQ(clicks, 0);
    button.SetInteractable(true);
    auto& group = canvas->GetObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    Tap({270, 480}, {270, 480});
    EXPECT_EQ(clicks, 0);
    group.SetInteractable(true);
    Tap({270, 480}, {270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickTest, ListenersCanBeRemovedAndReplacedEvenWhileClicking) {
    engine::Button& button = MakeButton("Play", {0, 0}, {200, 100});
    std::vector<std::string> calls;
    const auto first = button.OnClick().AddListener([&] { calls.push_back("first"); });
    button.OnClick().AddListener([&] {
        calls.push_back("rewire");
        button.OnClick().RemoveAllListeners();
        button.OnClick().AddListener([&] { calls.push_back("new"); });
    });
    EXPECT_TRUE(button.OnClick().RemoveListener(first));
    EXPECT_FALSE(button.OnClick().RemoveListener(first));
    Tap({270, 480}, {270, 480});
    Tap({270, 480}, {270, 480});
    EXPECT_EQ(calls, (std::vector<std::string>{"rewire", "new"}));
}

TEST_F(ClickTest, PressSelectsTheButtonAndPressOnNothingDeselects) {
    engine::Button& button = MakeButton("Play", {0, 0}, {200, 100});
    MakeImage("Decoration", {0, 400}, {200, 100});
    world.Press({270, 480});
    world.Step();
    EXPECT_EQ(events->GetCurrentSelectedGameObject(), &button.GetObject());
    EXPECT_TRUE(button.IsPressed());
    world.Release();
    world.Step();
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(events->GetCurrentSelectedGameObject(), &button.GetObject());
    for (glm::vec2 elsewhere : {glm::vec2(270, 680), glm::vec2(10, 10)}) {
        events->SetSelectedGameObject(&button.GetObject());
        world.Press(elsewhere);
        world.Step();
        world.Release();
        world.Step();
        EXPECT_EQ(events->GetCurrentSelectedGameObject(), nullptr);
    }
}

TEST_F(ClickTest, TapByNamePressesTheCentreOfThatElement) {
    engine::Button& button = MakeButton("Play Button", {300, -500}, {200, 100});
    MakeButton("Hidden", {0, 0}, {200, 100}).GetObject().SetActive(false);
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    world.Queue(engine::InputEvent::Tap("Play Button", "taps.txt:3"));
    world.Step();
    EXPECT_EQ(engine::Input::Of(*world).GetPointerPosition(), glm::vec2(270 + 150, 480 - 250));
    world.Release();
    world.Step();
    EXPECT_EQ(clicks, 1);

    for (const char* missing : {"Hidden", "Nobody"}) {
        world.Queue(engine::InputEvent::Tap(missing, "taps.txt:9"));
        try {
            world.Step();
            ADD_FAILURE() << "tapping " << missing << " should fail";
        } catch (const engine::InputTargetError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("taps.txt:9"));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(missing));
        }
    }
}

}  // namespace ui_test
