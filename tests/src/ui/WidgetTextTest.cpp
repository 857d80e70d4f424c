#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/core/World.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "src/ui/UIMovHelper.h"
#include "src/ui/VaskChangeFont.h"
#include "src/ui/VaskChangeRichFont.h"
#include "src/ui/VaskFPS.h"
#include "src/ui/VaskScreenMarker.h"
#include "src/ui/VaskText.h"
#include "src/ui/VaskTextPopup.h"
#include "src/ui/VaskTextPopupHandler.h"
#include "tests/src/ui/WidgetTestSupport.h"
#include "tests/support/TestWorld.h"

namespace widget_test {
namespace {

constexpr float DT = 1.0f / 60.0f;
const glm::vec4 WHITE{1.0f};
const glm::vec4 RED{1.0f, 0.0f, 0.0f, 1.0f};

TEST(VaskTextTest, ReadsAndWritesTheFirstElementThatIsSet) {
    struct Case {
        const char* name;
        bool basic, rich;
    };
    const Case cases[] = {{"neither", false, false}, {"basic", true, false}, {"rich", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vintrel::test::TestWorld world;
        engine::SceneObject& basic_object = world->CreateObject("Basic");
        auto& basic = basic_object.AddComponent<engine::Text>();
        basic.SetText("basic");
        engine::SceneObject& rich_object = world->CreateObject("Rich");
        auto& rich = rich_object.AddComponent<engine::RichText>();
        rich.SetText("rich");
        auto& label = world->CreateObject("Label").AddComponent<VaskText>();
        if (c.basic) label.m_text.Reset(&basic);
        if (c.rich) label.m_richText.Reset(&rich);
        engine::TextElement* target = c.basic  ? static_cast<engine::TextElement*>(&basic)
                                      : c.rich ? static_cast<engine::TextElement*>(&rich)
                                               : nullptr;

        EXPECT_EQ(label.GetText(), target ? std::optional<std::string>(target->GetText()) : std::nullopt);
        EXPECT_EQ(label.GetColor(), WHITE);

        label.SetText("MB_YES");
        label.SetColor(RED);
        EXPECT_EQ(basic.GetText(), c.basic ? "MB_YES" : "basic");
        EXPECT_EQ(rich.GetText(), c.rich && !c.basic ? "MB_YES" : "rich");
        EXPECT_EQ(basic.GetColor(), c.basic ? RED : WHITE);
        EXPECT_EQ(rich.GetColor(), c.rich && !c.basic ? RED : WHITE);
        EXPECT_EQ(label.GetColor(), target ? RED : WHITE);
        if (target) {
            EXPECT_EQ(label.GetText(), "MB_YES");
        }
    }
}

TEST(VaskTextTest, ValidationTakesTheElementsOfItsOwnObjectOnce) {
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Label");
    auto& rich = object.AddComponent<engine::RichText>();
    auto& label = object.AddComponent<VaskText>();
    EXPECT_TRUE(label.m_validate);
    EXPECT_FALSE(label.m_text);
    EXPECT_TRUE(label.OnValidate());
    EXPECT_FALSE(label.m_validate);
    EXPECT_FALSE(label.m_text);  // no basic text here
    EXPECT_EQ(label.m_richText.Get(), &rich);

    label.m_richText.Reset();
    EXPECT_FALSE(label.OnValidate());
    EXPECT_FALSE(label.m_richText) << "a cleared flag leaves the references alone";
}

class VaskTextPopupTest : public ::testing::Test {
protected:
    /// A popup object with its rich text on an inactive child.
    VaskTextPopup& MakePopup(const std::string& name) {
        engine::SceneObject& object = world->CreateObject(name);
        engine::SceneObject& label = world->CreateObject("Label", &object);
        auto& text = label.AddComponent<engine::RichText>();
        label.SetActive(false);
        auto& popup = object.AddComponent<VaskTextPopup>();
        popup.OnValidate();
        EXPECT_EQ(popup.m_text.Get(), &text);
        return popup;
    }

    static float Alpha(const VaskTextPopup& popup) { return popup.m_text->GetColor().w; }

    vintrel::test::TestWorld world;
};

TEST_F(VaskTextPopupTest, WaitsForItsDelayThenPopsRisesFadesAndSwitchesOff) {
    VaskTextPopup& popup = MakePopup("Popup");
    const glm::vec3 start{1.0f, 2.0f, 0.0f};
    popup.ShowText("+10", start, RED, 2.0f, 0.5f);
    EXPECT_TRUE(popup.GetObject().IsActiveSelf());
    EXPECT_EQ(popup.m_text->GetText(), "+10");
    EXPECT_EQ(popup.GetTransform().GetLocalScale(), glm::vec3(0.0f));

    world.Step(24);  // 0.4 s: still waiting
    EXPECT_EQ(popup.GetTransform().GetPosition(), start);
    EXPECT_EQ(popup.GetTransform().GetLocalScale(), glm::vec3(0.0f));
    EXPECT_FALSE(popup.m_text->GetObject().IsActiveSelf());

    world.Step(9);  // past the delay: the text shows and pops in over 0.1 s
    EXPECT_TRUE(popup.m_text->GetObject().IsActiveSelf());
    const float scale = popup.GetTransform().GetLocalScale().x;
    EXPECT_GT(scale, 0.0f);
    EXPECT_LT(scale, 1.0f);
    world.Step(6);
    EXPECT_EQ(popup.GetTransform().GetLocalScale(), glm::vec3(1.0f));

    float last_y = popup.GetTransform().GetPosition().y;
    float last_alpha = Alpha(popup);
    EXPECT_EQ(glm::vec3(popup.m_text->GetColor()), glm::vec3(RED));
    int frames = 39;
    while (popup.GetObject().IsActiveSelf() && frames < 200) {
        world.Step(1);
        ++frames;
        const float y = popup.GetTransform().GetPosition().y;
        // The last frame's opacity dips below 0, which nudges the text back by a hair.
        if (Alpha(popup) > 0.0f) {
            EXPECT_GE(y, last_y);
        }
        EXPECT_LE(Alpha(popup), last_alpha);
        EXPECT_FLOAT_EQ(popup.GetTransform().GetPosition().x, start.x);
        last_y = y;
        last_alpha = Alpha(popup);
    }
    EXPECT_FALSE(popup.GetObject().IsActiveSelf());
    EXPECT_LE(Alpha(popup), 0.0f);
    EXPECT_GT(last_y, start.y + 0.5f);
    // Gone about one second after the delay.
    EXPECT_NEAR(frames * DT, 0.5f + 1.0f, 0.1f);
}

TEST_F(VaskTextPopupTest, ShowingWithoutAPositionKeepsPlaceAndScale) {
    VaskTextPopup& popup = MakePopup("Popup");
    popup.GetTransform().SetPosition({4.0f, 5.0f, 0.0f});
    popup.GetTransform().SetLocalScale(glm::vec3(1.0f));
    popup.GetObject().SetActive(false);
    popup.ShowText("hi", RED, 1.0f, 1.0f);
    EXPECT_TRUE(popup.GetObject().IsActiveSelf());
    EXPECT_EQ(popup.GetTransform().GetPosition(), glm::vec3(4.0f, 5.0f, 0.0f));
    EXPECT_EQ(popup.GetTransform().GetLocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(popup.m_color, RED);
    EXPECT_EQ(popup.m_speed, 1.0f);
}

TEST_F(VaskTextPopupTest, HandlerHandsOutAnIdlePopupElseTheFirst) {
    VaskTextPopup* popups[] = {&MakePopup("P0"), &MakePopup("P1"), &MakePopup("P2")};
    auto& handler = AddConfigured<VaskTextPopupHandler>(world->CreateObject("Popups"), [&](VaskTextPopupHandler& h) {
        for (VaskTextPopup* p : popups) h.m_texts.emplace_back(p);
    });
    EXPECT_EQ(VaskTextPopupHandler::I, &handler);
    world.Step(1);
    for (VaskTextPopup* p : popups) EXPECT_FALSE(p->GetObject().IsActiveSelf()) << "idle after the first frame";

    // Which popups are busy → which one is handed out.
    struct Case {
        bool busy[3];
        int expected;
    };
    const Case cases[] = {
        {{false, false, false}, 0}, {{true, false, false}, 1}, {{true, true, false}, 2},
        {{true, false, true}, 1},   {{true, true, true}, 0},  // all busy: the first is restarted
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) popups[i]->GetObject().SetActive(c.busy[i]);
        EXPECT_EQ(handler.GetText(), popups[c.expected]) << "busy " << c.busy[0] << c.busy[1] << c.busy[2];
    }

    for (VaskTextPopup* p : popups) p->GetObject().SetActive(false);
    VaskTextPopup* shown = handler.ShowText({0.0f, 3.0f, 0.0f}, "+1", RED, 1.0f);
    ASSERT_EQ(shown, popups[0]);
    EXPECT_TRUE(shown->GetObject().IsActiveSelf());
    EXPECT_EQ(shown->GetTransform().GetPosition(), glm::vec3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(shown->m_delayTimer, -1.0f);
    world.Step(1);
    EXPECT_GT(shown->GetTransform().GetLocalScale().x, 0.0f) << "no delay: moving from the next frame";

    world->Destroy(popups[0]->GetObject());
    world.Step(1);
    EXPECT_EQ(handler.GetText(), popups[1]) << "a destroyed popup is skipped";

    world->Destroy(handler.GetObject());
    world.Step(1);
    EXPECT_EQ(VaskTextPopupHandler::I, nullptr);
}

TEST(VaskTextPopupHandlerTest, EmptyPoolHandsOutNothing) {
    vintrel::test::TestWorld world;
    auto& handler = world->CreateObject("Popups").AddComponent<VaskTextPopupHandler>();
    EXPECT_EQ(handler.GetText(), nullptr);
    EXPECT_EQ(handler.ShowText({}, "x", RED, 1.0f), nullptr);
}

TEST(ChangeFontTest, EachSwitcherReachesEveryTextOfItsKindInactiveOnesIncluded) {
    vintrel::test::TestWorld world;
    engine::SceneObject& hidden = world->CreateObject("Hidden");
    auto& hidden_basic = world->CreateObject("A", &hidden).AddComponent<engine::Text>();
    auto& hidden_rich = world->CreateObject("B", &hidden).AddComponent<engine::RichText>();
    hidden.SetActive(false);
    auto& basic = world->CreateObject("C").AddComponent<engine::Text>();
    auto& rich = world->CreateObject("D").AddComponent<engine::RichText>();

    auto& plain = world->CreateObject("Fonts").AddComponent<VaskChangeFont>();
    plain.m_newFont = "Rounded";
    plain.ChangeFont();
    EXPECT_EQ(basic.GetFont(), "Rounded");
    EXPECT_EQ(hidden_basic.GetFont(), "Rounded");
    EXPECT_EQ(rich.GetFont(), "");
    EXPECT_EQ(hidden_rich.GetFont(), "");

    auto& fancy = world->CreateObject("RichFonts").AddComponent<VaskChangeRichFont>();
    fancy.m_newAsset = "Serif";
    fancy.ChangeFont();
    EXPECT_EQ(rich.GetFont(), "Serif");
    EXPECT_EQ(hidden_rich.GetFont(), "Serif");
    EXPECT_EQ(basic.GetFont(), "Rounded");
}

TEST(VaskFPSTest, HiddenUntilActivatedThenShowsTheSmoothedRate) {
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("FPS");
    auto& text = object.AddComponent<engine::Text>();
    auto& fps = AddConfigured<VaskFPS>(object, [&](VaskFPS& f) { f.fpsText.Reset(&text); });
    EXPECT_FALSE(object.IsActiveSelf());
    world.Step(5);
    EXPECT_EQ(text.GetText(), "");

    // A frozen clock on the first shown frame has no rate to show.
    world->GetTime().SetTimeScale(0.0f);
    object.SetActive(true);
    world.Step(1);
    EXPECT_EQ(text.GetText(), "");

    world->GetTime().SetTimeScale(1.0f);
    world.Step(1);
    EXPECT_EQ(text.GetText(), std::to_string(static_cast<int>(std::ceil(1.0f / fps.deltaTime))));
    EXPECT_GT(std::stoi(text.GetText()), 60) << "the average starts low and the rate high";
    // Rounded up, so a smoothed time a hair under a 60th of a second may read 61.
    auto expect_rate = [&](float frame_time, int rate) {
        EXPECT_NEAR(fps.deltaTime, frame_time, 1e-6f);
        const int shown = std::stoi(text.GetText());
        EXPECT_GE(shown, rate);
        EXPECT_LE(shown, rate + 1);
    };
    world.Step(300);
    expect_rate(DT, 60);
    world->GetTime().SetTimeScale(0.5f);  // the readout follows the scaled frame time
    world.Step(300);
    expect_rate(DT * 0.5f, 120);
}

TEST(WidgetAssetTest, PrefabLoaderSetsTheWidgetFieldsByName) {
    vintrel::test::TestWorld world;
    const nlohmann::json doc = nlohmann::json::parse(R"({
        "name": "Panel",
        "components": [
            {"type": "UIMovHelper", "m_dir": [0, 1, 1], "m_fSmoothDampTime": 0.5},
            {"type": "engine::Text", "m_text": "hello"},
            {"type": "VaskText", "m_text": "@"},
            {"type": "VaskScreenMarker", "marker": "Right", "m_zOffest": 3}
        ]
    })");
    engine::PrefabLoader loader(*world);
    const std::unique_ptr<engine::SceneObject> prefab = loader.BuildPrefab(doc, "Panel.json");
    engine::SceneObject& panel = world->Instantiate(*prefab);
    const auto* helper = panel.GetComponent<UIMovHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->Dir(), glm::vec3(0.0f, 1.0f, 1.0f));
    EXPECT_EQ(helper->m_fSmoothDampTime, 0.5f);
    ASSERT_NE(panel.GetComponent<VaskText>(), nullptr);
    EXPECT_EQ(panel.GetComponent<VaskText>()->GetText(), "hello");
    ASSERT_NE(panel.GetComponent<VaskScreenMarker>(), nullptr);
    EXPECT_EQ(panel.GetComponent<VaskScreenMarker>()->marker, VaskScreenMarker::Marker::Right);

    nlohmann::json bad = doc;
    bad["components"][3]["marker"] = "Middle";
    try {
        loader.BuildPrefab(bad, "Bad.json");
        FAIL() << "an unknown edge was accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Middle"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace widget_test
