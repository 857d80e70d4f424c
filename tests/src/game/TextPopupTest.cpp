#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/game/PileEntity.h"
#include "src/game/TextPopup.h"
#include "src/game/TextPopupHandler.h"
#include "tests/support/TestWorld.h"

namespace {

using Tamprig::PileEntity;
using Tamprig::TextPopup;
using Tamprig::TextPopupHandler;
using R = PileEntity::Result;

constexpr float DT = 1.0f / 60.0f;

/// A popup handler with its four popups; the Good popup's group sits on a child and is left
/// for the popup to find.
class TextPopupTest : public ::testing::Test {
protected:
    TextPopupTest() {
        engine::SceneObject& root = world->CreateObject("Popups");
        root.SetActive(false);
        handler = &root.AddComponent<TextPopupHandler>();
        fail = &MakePopup(root, "Fail", true);
        good = &MakePopup(root, "Good", false);
        great = &MakePopup(root, "Great", true);
        perfect = &MakePopup(root, "Perfect", true);
        handler->m_failPopup.Reset(fail);
        handler->m_goodPopup.Reset(good);
        handler->m_greatPopup.Reset(great);
        handler->m_perfectPopup.Reset(perfect);
        root.SetActive(true);
    }

    TextPopup& MakePopup(engine::SceneObject& parent, const std::string& name, bool group_on_popup) {
        engine::SceneObject& object = world->CreateObject(name, &parent);
        object.AddComponent<engine::RectTransform>();
        engine::SceneObject& word = world->CreateObject("Word", &object);
        word.AddComponent<engine::RectTransform>();
        if (!group_on_popup) word.AddComponent<engine::CanvasGroup>();
        engine::CanvasGroup* own = group_on_popup ? &object.AddComponent<engine::CanvasGroup>() : nullptr;
        auto& popup = object.AddComponent<TextPopup>();
        if (own) popup.m_canvasGroup.Reset(own);
        return popup;
    }

    static bool Active(const TextPopup* popup) { return popup->GetObject().IsActiveSelf(); }
    static float Scale(const TextPopup* popup) { return popup->GetTransform().GetLocalScale().x; }

    vintrel::test::TestWorld world;
    TextPopupHandler* handler = nullptr;
    TextPopup* fail = nullptr;
    TextPopup* good = nullptr;
    TextPopup* great = nullptr;
    TextPopup* perfect = nullptr;
};

TEST_F(TextPopupTest, PopupsStartHiddenAndEachResultShowsItsOwn) {
    for (const TextPopup* popup : {fail, good, great, perfect}) EXPECT_FALSE(Active(popup)) << popup->GetName();
    EXPECT_FALSE(handler->IsShowing());

    struct Case {
        R result;
        TextPopup* expected;
        const char* traced;
    };
    const Case cases[] = {{R::Failed, fail, "Failed"},
                          {R::Over, fail, "Failed"},
                          {R::Good, good, "Good"},
                          {R::Great, great, "Great"},
                          {R::Perfect, perfect, "Perfect"}};
    for (const Case& c : cases) {
        for (TextPopup* popup : {fail, good, great, perfect}) popup->GetObject().SetActive(false);
        const std::size_t before = world->GetTrace().Lines().size();
        TextPopup* shown = handler->ShowText(c.result, 3.0f);
        EXPECT_EQ(shown, c.expected) << c.traced;
        for (const TextPopup* popup : {fail, good, great, perfect})
            EXPECT_EQ(Active(popup), popup == c.expected) << c.traced << " / " << popup->GetName();
        EXPECT_TRUE(handler->IsShowing());
        const auto& lines = world->GetTrace().Lines();
        ASSERT_EQ(lines.size(), before + 1) << c.traced;
        EXPECT_EQ(lines.back()["event"], "popup");
        EXPECT_EQ(lines.back()["result"], c.traced);
    }

    for (TextPopup* popup : {fail, good, great, perfect}) popup->GetObject().SetActive(false);
    const std::size_t before = world->GetTrace().Lines().size();
    EXPECT_EQ(handler->ShowText(R::Count), nullptr);
    EXPECT_FALSE(handler->IsShowing());
    EXPECT_EQ(world->GetTrace().Lines().size(), before);
}

TEST_F(TextPopupTest, PopsInHoldsThenGrowsAndFadesAway) {
    good->GetTransform().SetLocalPosition({5, 6, 0});
    handler->ShowText(R::Good);
    EXPECT_EQ(good->GetTransform().GetLocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(good->GetTransform().GetLocalScale(), glm::vec3(0.0f));
    engine::CanvasGroup* group = good->GetObject().Find("Word")->GetComponent<engine::CanvasGroup>();
    ASSERT_EQ(good->m_canvasGroup.Get(), group) << "the group under the popup is taken when none is set";

    world.Step();
    EXPECT_LT(Scale(good), 0.95f) << "the bounce starts small";
    // Held from 1/3 s to 0.65 s: full opacity (less one frame) and scale 1 (plus one frame).
    world.Step(29);  // t = 0.5 s
    EXPECT_NEAR(group->GetAlpha(), 1.0f - DT, 1e-4f);
    EXPECT_NEAR(Scale(good), 1.0f + DT, 1e-4f);
    EXPECT_EQ(good->GetTransform().GetLocalScale(), glm::vec3(Scale(good)));
    // Half way through the fade the smooth step is exactly one half.
    world.Step(24);  // t = 0.9 s
    EXPECT_NEAR(group->GetAlpha(), 0.5f - DT, 1e-4f);
    EXPECT_NEAR(Scale(good), 1.5f + DT, 1e-4f);

    // Gone once the faded opacity no longer outweighs a frame: after about 1.087 s.
    world.Step(11);  // t = 1.083 s
    EXPECT_TRUE(Active(good));
    world.Step();
    EXPECT_FALSE(Active(good));
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    EXPECT_FALSE(handler->IsShowing());
}

TEST_F(TextPopupTest, ShowingAVisiblePopupRestartsIt) {
    handler->ShowText(R::Perfect);
    world.Step(50);
    EXPECT_LT(perfect->m_canvasGroup->GetAlpha(), 0.99f);
    handler->ShowText(R::Perfect);
    EXPECT_FLOAT_EQ(perfect->m_stateTimer, 0.0f);
    EXPECT_EQ(perfect->GetTransform().GetLocalScale(), glm::vec3(0.0f));
    world.Step(60);
    EXPECT_TRUE(Active(perfect)) << "a restarted popup lives its full time again";
    EXPECT_GT(perfect->m_canvasGroup->GetAlpha(), 0.0f);
}

TEST_F(TextPopupTest, OverlappingJudgementsKeepShowingUntilBothAreGone) {
    handler->ShowText(R::Good);
    world.Step(30);
    handler->ShowText(R::Great);
    world.Step(40);  // the Good popup is 1.17 s old, the Great one 0.67 s
    EXPECT_FALSE(Active(good));
    EXPECT_TRUE(Active(great));
    EXPECT_TRUE(handler->IsShowing());
    world.Step(30);
    EXPECT_FALSE(Active(great));
    EXPECT_FALSE(handler->IsShowing());
}

}  // namespace
