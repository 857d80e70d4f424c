#include <optional>
#include <string>

#include "src/app/theLocalizer.h"
#include "tests/src/ui/ToolkitUiFixture.h"

namespace toolkit_ui_test {

namespace {
constexpr MB NONE = MB::INVALID;

// Template positions of the second and third buttons in the test prefab.
constexpr glm::vec3 SECONDARY_AT{-200.0f, -260.0f, 0.0f};
constexpr glm::vec3 TERTIARY_AT{200.0f, -220.0f, 0.0f};
constexpr glm::vec3 MIDWAY{0.0f, -240.0f, 0.0f};
}  // namespace

class MessageBoxPageTest : public PagesFixture {
protected:
    MessageBoxPageTest() {
        localizer = &world->CreateObject("theLocalizer").AddComponent<theLocalizer>();
        for (std::string_view key : UIVaskMessageBox::l_szMBText) localizer->AddText(std::string(key), "tr:" + std::string(key));
        receiver = &world->CreateObject("Receiver").AddComponent<ReceiverPage>();
    }

    bool Shown(const engine::Ref<engine::RectTransform>& button) const { return button->GetObject().IsActiveSelf(); }
    std::string Label(const engine::Ref<VaskText>& label) const { return label->GetText().value_or("<none>"); }
    std::string PrimaryLabel() const {
        return box->m_primaryButton->GetObject().FindChild("Label")->GetComponent<engine::Text>()->GetText();
    }

    theLocalizer* localizer = nullptr;
    ReceiverPage* receiver = nullptr;
};

TEST_F(MessageBoxPageTest, ButtonLayouts) {
    struct Case {
        MB primary, secondary, tertiary;
        bool p, s, t;
        glm::vec3 secondaryAt, tertiaryAt;
    };
    // Run in order on one box: each layout starts from where the previous one left the buttons.
    const Case cases[] = {
        {MB::OK, NONE, NONE, true, false, false, SECONDARY_AT, TERTIARY_AT},
        {MB::OK, MB::NO, NONE, true, true, false, MIDWAY, TERTIARY_AT},
        {MB::YES, MB::NO, MB::LATER, true, true, true, SECONDARY_AT, TERTIARY_AT},
        {MB::OK, NONE, MB::CANCEL, true, false, true, SECONDARY_AT, MIDWAY},
        {NONE, MB::RETRY, MB::QUIT, false, true, true, SECONDARY_AT, TERTIARY_AT},
        {NONE, NONE, NONE, false, false, false, SECONDARY_AT, TERTIARY_AT},
        {MB::WATCH, MB::CONTINUE, NONE, true, true, false, MIDWAY, TERTIARY_AT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.primary) << "," << static_cast<int>(c.secondary) << ","
                                          << static_cast<int>(c.tertiary));
        box->ShowMessage("Head", "Body", c.primary, c.secondary, c.tertiary, receiver, "id");
        EXPECT_TRUE(box->IsEnabled());
        EXPECT_EQ(Shown(box->m_primaryButton), c.p);
        EXPECT_EQ(Shown(box->m_secondaryButton), c.s);
        EXPECT_EQ(Shown(box->m_tertiaryButton), c.t);
        EXPECT_EQ(box->m_secondaryButton->GetLocalPosition(), c.secondaryAt);
        EXPECT_EQ(box->m_tertiaryButton->GetLocalPosition(), c.tertiaryAt);
        // The frame step puts them back where the layout wants them.
        box->m_secondaryButton->SetLocalPosition({5.0f, 5.0f, 0.0f});
        box->m_tertiaryButton->SetLocalPosition({5.0f, 5.0f, 0.0f});
        world.Step();
        EXPECT_EQ(box->m_secondaryButton->GetLocalPosition(), c.secondaryAt);
        EXPECT_EQ(box->m_tertiaryButton->GetLocalPosition(), c.tertiaryAt);
    }
}

TEST_F(MessageBoxPageTest, TextsAndLocalisedLabelsOfTheSecondAndThirdButtons) {
    box->ShowMessage("Revive?", "Watch a video", MB::WATCH, MB::NO, MB::LATER, receiver, "revive");
    EXPECT_EQ(Label(box->m_titleText), "Revive?");
    EXPECT_EQ(Label(box->m_messageText), "Watch a video");
    EXPECT_EQ(Label(box->m_secondaryText), "tr:MB_NO");
    EXPECT_EQ(Label(box->m_tertiaryText), "tr:MB_LATER");
    EXPECT_EQ(PrimaryLabel(), "Template") << "the first button keeps the template's label";

    // A hidden button's label is left as it was.
    box->ShowMessage("T", "M", MB::OK, MB::CANCEL, NONE, receiver, "");
    EXPECT_EQ(Label(box->m_secondaryText), "tr:MB_CANCEL");
    EXPECT_EQ(Label(box->m_tertiaryText), "tr:MB_LATER");

    // COUNT has no text key: shown, but its label is not touched (and nothing reads past the table).
    box->ShowMessage("T", "M", MB::OK, MB::COUNT, NONE, receiver, "");
    EXPECT_TRUE(Shown(box->m_secondaryButton));
    EXPECT_EQ(Label(box->m_secondaryText), "tr:MB_CANCEL");
}

TEST_F(MessageBoxPageTest, ClickRules) {
    struct Case {
        MB primary, secondary, tertiary;
        const char* button;
        std::optional<MB> answer;  // none: nothing answered and the box stays open
    };
    const Case cases[] = {
        {MB::OK, NONE, NONE, "PrimaryButton", MB::OK},
        {MB::OK, NONE, NONE, "DarkPanel", MB::OK},
        {MB::YES, MB::NO, NONE, "SecondaryButton", MB::NO},
        {MB::YES, MB::NO, MB::CANCEL, "TertiaryButton", MB::CANCEL},
        {MB::YES, MB::NO, MB::CANCEL, "OtherButton", std::nullopt},
        {NONE, MB::NO, MB::CANCEL, "DarkPanel", std::nullopt},  // the dim panel answers only with a primary button
        {NONE, NONE, NONE, "DarkPanel", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        receiver->answers.clear();
        box->ShowMessage("T", "M", c.primary, c.secondary, c.tertiary, receiver, "box-7");
        ASSERT_TRUE(ClickButton(*box, c.button));
        if (c.answer) {
            ASSERT_EQ(receiver->answers.size(), 1u);
            EXPECT_EQ(receiver->answers[0].first, *c.answer);
            EXPECT_EQ(receiver->answers[0].second, "box-7");
            EXPECT_FALSE(box->IsEnabled());
        } else {
            EXPECT_TRUE(receiver->answers.empty());
            EXPECT_TRUE(box->IsEnabled());
        }
        box->Enable(false);
    }
}

TEST_F(MessageBoxPageTest, AnswerWithoutReceiverClosesAndFadesOut) {
    box->ShowMessage("T", "M", MB::OK, NONE, NONE, nullptr, "");
    world.Step(30);
    ASSERT_TRUE(ClickButton(*box, "PrimaryButton"));
    EXPECT_FALSE(box->IsEnabled());
    world.Step(60);
    EXPECT_FALSE(box->GetObject().IsActiveSelf());
}

TEST_F(MessageBoxPageTest, TappingTheDimBackgroundAnswersThroughTheTouchPath) {
    box->ShowMessage("T", "M", MB::RETRY, NONE, NONE, receiver, "tap");
    world.Step(30);
    // Far from every button: only the dim panel is there.
    world.Press(CENTRE + glm::vec2(-220.0f, 400.0f));
    world.Step();
    world.Release();
    world.Step();
    ASSERT_EQ(receiver->answers.size(), 1u);
    EXPECT_EQ(receiver->answers[0].first, MB::RETRY);
    EXPECT_EQ(receiver->answers[0].second, "tap");
}

TEST_F(MessageBoxPageTest, OpeningDrawsTheBoxAboveThePageThatAskedAndBlocksIt) {
    handler->GotoMenu(below, false);
    box->ShowMessage("T", "M", MB::OK, NONE, NONE, below, "");
    EXPECT_GT(box->GetSortingOrder(), below->GetSortingOrder());
    EXPECT_EQ(handler->ActivedMenus().front().Get(), box);
    EXPECT_FALSE(below->m_raycaster->IsEnabled()) << "the box's dim panel makes it modal";
    ClickButton(*box, "PrimaryButton");
    EXPECT_TRUE(below->m_raycaster->IsEnabled());
}

}  // namespace toolkit_ui_test
