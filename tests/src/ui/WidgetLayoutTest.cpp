#include <memory>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/OnScreenResize.h"
#include "src/ui/UIFixedSize.h"
#include "src/ui/UIListAutoResize.h"
#include "src/ui/UIResize.h"
#include "src/ui/UIScalable.h"
#include "src/ui/VaskScreenMarker.h"
#include "tests/src/ui/WidgetTestSupport.h"
#include "tests/support/TestWorld.h"

namespace widget_test {
namespace {

engine::SpritePtr MakeSprite(float w, float h) {
    static const auto texture = engine::Texture::FromBitmap(engine::Bitmap(256, 256), "sheet");
    auto sprite = std::make_shared<engine::Sprite>(texture);
    sprite->SetRect({0.0f, 0.0f, w, h});
    return sprite;
}

engine::RectTransform& RectOf(engine::SceneObject& object) { return static_cast<engine::RectTransform&>(object.GetTransform()); }

class FixedSizeTest : public ::testing::Test {
protected:
    FixedSizeTest() {
        engine::SceneObject& object = world->CreateObject("Icon");
        image = &object.AddComponent<engine::Image>();
        object.GetTransform().SetLocalScale({2.0f, 4.0f, 1.0f});
        fit = &AddConfigured<UIFixedSize>(object, [&](UIFixedSize& f) {
            f.m_image.Reset(image);
            f.m_transform.Reset(&RectOf(object));
        });
    }

    glm::vec3 ScaleAfterReEnable() {
        fit->SetEnabled(false);
        fit->SetEnabled(true);
        return image->GetTransform().GetLocalScale();
    }

    vintrel::test::TestWorld world;
    engine::Image* image = nullptr;
    UIFixedSize* fit = nullptr;
};

TEST_F(FixedSizeTest, KeepsTheSpriteProportionsInsideTheOriginalBox) {
    struct Case {
        float w, h;
        glm::vec3 scale;  // of the box's (2, 4, 1)
    };
    const Case cases[] = {
        {200, 100, {2.0f, 2.0f, 1.0f}},  // wide: full width, half height
        {100, 200, {1.0f, 4.0f, 1.0f}},  // tall: half width, full height
        {64, 64, {2.0f, 4.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        image->SetSprite(MakeSprite(c.w, c.h));
        EXPECT_EQ(ScaleAfterReEnable(), c.scale);
    }
}

TEST_F(FixedSizeTest, RefitsOnlyWhenTheShownSpriteChanges) {
    const engine::SpritePtr wide = MakeSprite(200, 100);
    image->SetSprite(wide);
    EXPECT_EQ(ScaleAfterReEnable(), glm::vec3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(fit->m_overrideSprite, wide);

    image->GetTransform().SetLocalScale({7.0f, 7.0f, 7.0f});
    EXPECT_EQ(ScaleAfterReEnable(), glm::vec3(7.0f)) << "same sprite again: nothing changes";

    // The override sprite is what shows, so it is what the box fits.
    image->SetOverrideSprite(MakeSprite(100, 200));
    EXPECT_EQ(ScaleAfterReEnable(), glm::vec3(1.0f, 4.0f, 1.0f));
}

TEST_F(FixedSizeTest, EmptyOrMissingSpriteLeavesTheScaleFinite) {
    image->SetSprite(MakeSprite(0, 0));
    EXPECT_EQ(ScaleAfterReEnable(), glm::vec3(2.0f, 4.0f, 1.0f));
    image->SetSprite(nullptr);
    EXPECT_EQ(ScaleAfterReEnable(), glm::vec3(2.0f, 4.0f, 1.0f));
    EXPECT_EQ(fit->m_overrideSprite, nullptr);
}

TEST(ListAutoResizeTest, FollowsTheContentWidthButNeverBelowTheMinimum) {
    vintrel::test::TestWorld world;
    engine::SceneObject& content = world->CreateObject("Content");
    auto& content_rect = content.AddComponent<engine::RectTransform>();
    engine::SceneObject& bar = world->CreateObject("Bar");
    bar.AddComponent<engine::RectTransform>();
    RectOf(bar).SetSizeDelta({100.0f, 80.0f});
    auto& list = AddConfigured<UIListAutoResize>(bar, [&](UIListAutoResize& l) {
        l.m_holderList.Reset(&content_rect);
        l.m_fItemSize = 120.0f;
        l.m_fExtra = 20.0f;
    });
    ASSERT_EQ(list.m_rect.Get(), &RectOf(bar));

    struct Case {
        float content, width;
    };
    const Case cases[] = {{100, 450}, {550, 450}, {551, 451}, {1000, 900}, {0, 450}};
    for (const Case& c : cases) {
        content_rect.SetSizeWithCurrentAnchors(0, c.content);
        world.Step(1);
        EXPECT_FLOAT_EQ(RectOf(bar).GetSize().x, c.width) << "content " << c.content;
        EXPECT_FLOAT_EQ(RectOf(bar).GetSize().y, 80.0f);
    }
}

TEST(UIResizeTest, SpansTheMarkersInCanvasUnitsAlongOneAxis) {
    for (const bool y_axis : {false, true}) {
        SCOPED_TRACE(y_axis ? "y axis" : "x axis");
        vintrel::test::TestWorld world;
        // 1080×1920 design on the 540×960 screen: one canvas unit is half a pixel.
        engine::SceneObject& root = world->CreateObject("Canvas");
        auto& canvas = root.AddComponent<engine::Canvas>();
        auto marker = [&](const char* name, glm::vec2 at) -> engine::RectTransform& {
            engine::SceneObject& m = world->CreateObject(name, &root);
            auto& rect = m.AddComponent<engine::RectTransform>();
            rect.SetAnchoredPosition(at);
            return rect;
        };
        engine::RectTransform& begin = marker("Begin", {-300.0f, 400.0f});
        engine::RectTransform& end = marker("End", {200.0f, -200.0f});
        engine::SceneObject& panel = world->CreateObject("Panel", &root);
        panel.AddComponent<engine::RectTransform>().SetSizeDelta({70.0f, 90.0f});
        AddConfigured<UIResize>(panel, [&](UIResize& r) {
            r.m_canvas.Reset(&canvas);
            r.m_beginMarker.Reset(&begin);
            r.m_endMarker.Reset(&end);
            r.m_bYAxis = y_axis;
        });
        world.Step(2);
        ASSERT_FLOAT_EQ(canvas.GetScaleFactor(), 0.5f);
        const glm::vec2 expected = y_axis ? glm::vec2(70.0f, 600.0f) : glm::vec2(500.0f, 90.0f);
        EXPECT_NEAR(RectOf(panel).GetSize().x, expected.x, 1e-3f);
        EXPECT_NEAR(RectOf(panel).GetSize().y, expected.y, 1e-3f);
    }
}

TEST(ScalableTest, GivesTheImageASlicedCopyOfItsSpriteOnce) {
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Frame");
    auto& image = object.AddComponent<engine::Image>();
    auto source = std::const_pointer_cast<engine::Sprite>(MakeSprite(32, 48));
    source->SetRect({8.0f, 16.0f, 32.0f, 48.0f});
    source->SetPivot({0.0f, 1.0f});
    source->SetPixelsPerUnit(200.0f);
    image.SetSprite(source);
    const glm::vec4 border{4.0f, 5.0f, 6.0f, 7.0f};
    AddConfigured<UIScalable>(object, [&](UIScalable& s) { s.m_border = border; });
    world.Step(1);

    const engine::SpritePtr sliced = image.GetOverrideSprite();
    ASSERT_NE(sliced, nullptr);
    EXPECT_EQ(image.GetSprite(), source);
    EXPECT_EQ(sliced->GetTexture(), source->GetTexture());
    EXPECT_EQ(sliced->GetRect(), source->GetRect());
    EXPECT_EQ(sliced->GetPivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(sliced->GetPixelsPerUnit(), 100.0f);
    EXPECT_EQ(sliced->GetBorder(), border);
    EXPECT_EQ(source->GetBorder(), glm::vec4(0.0f));

    world.Step(3);
    EXPECT_EQ(image.GetOverrideSprite(), sliced);

    engine::SceneObject& bare = world->CreateObject("Bare");
    auto& bare_image = bare.AddComponent<engine::Image>();
    bare.AddComponent<UIScalable>();
    world.Step(1);
    EXPECT_EQ(bare_image.GetOverrideSprite(), nullptr);
}

class CountingResize : public OnScreenResize {
public:
    int resizes = 0;
    void OnResize() override {
        OnScreenResize::OnResize();
        ++resizes;
    }
};

TEST(OnScreenResizeTest, ReactsOnceToEachNewScreenSize) {
    vintrel::test::TestWorld world;
    auto& watcher = world->CreateObject("Layout").AddComponent<CountingResize>();
    world.Step(3);
    EXPECT_EQ(watcher.resizes, 1);
    EXPECT_EQ(watcher.m_nLastScreenWith, world->GetScreen().Width());
    EXPECT_EQ(watcher.m_nLastScreenHeight, world->GetScreen().Height());

    world->GetScreen().SetSize(540, 1200);  // height alone
    world.Step(3);
    EXPECT_EQ(watcher.resizes, 2);
    world->GetScreen().SetSize(720, 1200);  // width alone
    world.Step(1);
    EXPECT_EQ(watcher.resizes, 3);

    watcher.ResetMe();
    EXPECT_EQ(watcher.m_nLastScreenWith, -1);
    world.Step(2);
    EXPECT_EQ(watcher.resizes, 4);
}

class ScreenMarkerTest : public ::testing::TestWithParam<bool> {
protected:
    ScreenMarkerTest() {
        engine::SceneObject& object = world->CreateObject("MainCamera");
        object.GetTransform().SetPosition({3.0f, 2.0f, -12.0f});
        camera = &object.AddComponent<engine::Camera>();
        camera->SetOrthographic(GetParam());
    }

    VaskScreenMarker& AddMarker(VaskScreenMarker::Marker edge) {
        engine::SceneObject& object = world->CreateObject("Edge");
        object.AddComponent<engine::SpriteRenderer>();
        return AddConfigured<VaskScreenMarker>(object, [&](VaskScreenMarker& m) { m.marker = edge; });
    }

    vintrel::test::TestWorld world;
    engine::Camera* camera = nullptr;
};

TEST_P(ScreenMarkerTest, SitsOnTheMiddleOfItsScreenEdgeInThePlaneZeroAndFollowsTheCamera) {
    const float w = static_cast<float>(world->GetScreen().Width());
    const float h = static_cast<float>(world->GetScreen().Height());
    struct Case {
        VaskScreenMarker::Marker edge;
        glm::vec2 screen;
    };
    const Case cases[] = {{VaskScreenMarker::Marker::Top, {w / 2, h}},
                          {VaskScreenMarker::Marker::Left, {0, h / 2}},
                          {VaskScreenMarker::Marker::Bottom, {w / 2, 0}},
                          {VaskScreenMarker::Marker::Right, {w, h / 2}}};
    for (const Case& c : cases) {
        VaskScreenMarker& m = AddMarker(c.edge);
        world.Step(1);
        SCOPED_TRACE(testing::Message() << "edge " << static_cast<int>(c.edge));
        EXPECT_FALSE(m.GetComponent<engine::SpriteRenderer>()->IsEnabled());  // a marker never draws
        EXPECT_EQ(m.GetPos(), m.GetTransform().GetPosition());
        EXPECT_NEAR(m.GetPos().z, 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(m.m_zOffest, 12.0f);
        const glm::vec3 on_screen = camera->WorldToScreenPoint(m.GetPos());
        EXPECT_NEAR(on_screen.x, c.screen.x, 0.01f);
        EXPECT_NEAR(on_screen.y, c.screen.y, 0.01f);
    }

    VaskScreenMarker& top = AddMarker(VaskScreenMarker::Marker::Top);
    world.Step(1);
    const glm::vec3 before = top.GetPos();
    camera->GetTransform().SetPosition({5.0f, 2.0f, -8.0f});
    world.Step(1);
    EXPECT_NEAR(top.GetPos().x, before.x + 2.0f, 1e-4f);
    EXPECT_NEAR(top.GetPos().z, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Projections, ScreenMarkerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "FieldOfView"; });

TEST(ScreenMarkerWithoutCameraTest, StaysWhereItIs) {
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Edge");
    object.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    auto& m = object.AddComponent<VaskScreenMarker>();
    world.Step(2);
    EXPECT_EQ(m.GetPos(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(object.GetTransform().GetPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace widget_test
