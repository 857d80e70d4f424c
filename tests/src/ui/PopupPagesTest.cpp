#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/HeadlessDevice.h"
#include "src/ads/VaskAdsHandler.h"
#include "src/app/VaskHelper.h"
#include "src/audio/VaskAudioManager.h"
#include "tests/src/ui/ToolkitUiFixture.h"

namespace toolkit_ui_test {

class PopupPagesTest : public PagesFixture {
protected:
    std::vector<std::string> OpenedUrls() {
        return dynamic_cast<const engine::HeadlessDevice&>(engine::Device::Of(*world)).OpenedUrls();
    }
};

class RateMenuPageTest : public PopupPagesTest {
protected:
    RateMenuPageTest() {
        audio = &world->CreateObject("Audio").AddComponent<Vask::VaskAudioManager>();
        Vask::SoundDesc click;
        click.name = "Click";
        click.clip = std::make_shared<engine::AudioClip>("click", 1, 8000, 8, std::vector<std::uint8_t>(800, 128));
        audio->sounds.push_back(click);
        world.Step();  // the manager fills its pool of sources
    }
    bool ClickPlaying() const {
        const engine::AudioSource* source = audio->sounds.front().source.Get();
        return source && source->IsPlaying();
    }
    void Open() {
        if (engine::AudioSource* source = audio->sounds.front().source.Get()) source->Stop();
        rateMenu->Enable(true);
        world.Step();
    }

    Vask::VaskAudioManager* audio = nullptr;
};

TEST_F(RateMenuPageTest, ButtonRules) {
    struct Case {
        const char* button;
        bool closes;
        bool rates;  // opens the store page and skips the next interstitial
    };
    const Case cases[] = {
        {"MainMenuButton", true, false}, {"BackButton", true, false},   {"DarkPanel", true, false},
        {"RateButton", true, true},      {"OtherButton", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        if (VaskAdsHandler* ads = Vask::Singleton<VaskAdsHandler>::Instance()) ads->IgnoreInterstitial = false;
        const std::size_t urls = OpenedUrls().size();
        Open();
        ASSERT_TRUE(ClickButton(*rateMenu, c.button));
        EXPECT_EQ(rateMenu->IsEnabled(), !c.closes);
        EXPECT_EQ(ClickPlaying(), c.closes) << "the menu's own click, not the page handler's";
        ASSERT_EQ(OpenedUrls().size(), urls + (c.rates ? 1u : 0u));
        if (c.rates) {
            EXPECT_EQ(OpenedUrls().back(), Vask::VaskHelper::GetAppLink());
        }
        EXPECT_EQ(Vask::Singleton<VaskAdsHandler>::Instance()->IgnoreInterstitial, c.rates);
        rateMenu->Enable(false);
    }
}

TEST_F(RateMenuPageTest, BackKeyClosesEvenWhileFadingIn) {
    Open();
    ASSERT_LT(rateMenu->TransitionFactor(), UIPage::BACK_KEY_FACTOR);
    world.Back();
    world.Step();
    EXPECT_FALSE(rateMenu->IsEnabled());
    EXPECT_TRUE(ClickPlaying());
}

TEST_F(PopupPagesTest, TextPopupShowsTextAndOpensTheNextPage) {
    struct Case {
        bool crownRule;
        bool withNextPage;
    };
    for (const Case c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(::testing::Message() << "crown " << c.crownRule << " next " << c.withNextPage);
        UIPage* next = c.withNextPage ? below : nullptr;
        if (c.crownRule) textPopup->ShowCrownRule(next);
        else textPopup->ShowText("ADS NOT AVAILABLE!", "OK", next);
        EXPECT_TRUE(textPopup->IsEnabled());
        EXPECT_EQ(textPopup->m_popupText->GetText(), c.crownRule ? "" : "ADS NOT AVAILABLE!");
        EXPECT_EQ(textPopup->m_buttonText->GetText(), c.crownRule ? "GOT IT" : "OK");
        EXPECT_EQ(textPopup->m_crownRule->IsActiveSelf(), c.crownRule);
        world.Step(5);

        ASSERT_TRUE(ClickButton(*textPopup, "OtherButton"));
        EXPECT_TRUE(textPopup->IsEnabled()) << "only GotItButton closes it";
        ASSERT_TRUE(ClickButton(*textPopup, "GotItButton"));
        EXPECT_FALSE(textPopup->IsEnabled());
        EXPECT_FALSE(textPopup->GetObject().IsActiveSelf());
        EXPECT_EQ(below->IsEnabled(), c.withNextPage);
        below->Enable(false);
    }
}

TEST_F(PopupPagesTest, TextPopupIsModalWithoutADimPanel) {
    ASSERT_FALSE(textPopup->m_darkBG) << "the test popup has no dim panel";
    below->Enable(true);
    ASSERT_TRUE(below->m_raycaster->IsEnabled());
    textPopup->ShowText("Hello", "OK", nullptr);
    EXPECT_TRUE(handler->HaveModalNode());
    EXPECT_FALSE(below->m_raycaster->IsEnabled());
    textPopup->m_dontUseRaycaster = true;
    EXPECT_TRUE(textPopup->IsModalUI()) << "whatever its other settings";
}

TEST_F(PopupPagesTest, StaticInstances) {
    EXPECT_EQ(box, UIVaskMessageBox::instance.Get());
    for (UIPage* page : std::initializer_list<UIPage*>{box, ratePopup, rateMenu, textPopup}) {
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetObject().GetParent(), &handler->GetObject()) << "a page of the UI root";
        EXPECT_FALSE(page->GetObject().IsActiveSelf()) << "starts closed";
    }
    for (UIPage* page : std::initializer_list<UIPage*>{box, ratePopup, rateMenu, textPopup}) world->Destroy(page->GetObject());
    world.Step();
    EXPECT_EQ(UIVaskMessageBox::instance.Get(), nullptr);
    EXPECT_EQ(UIVaskRatePopup::_i.Get(), nullptr);
    EXPECT_EQ(UIVaskRateMenu::instance.Get(), nullptr);
    EXPECT_EQ(UITextPopupMenu::instance.Get(), nullptr);
    EXPECT_FALSE(UIVaskRatePopup::ShowRatePopup());
}

}  // namespace toolkit_ui_test

namespace toolkit_ui_test {

TEST_F(PopupPagesTest, PageSlidesItsElementsInAndOut) {
    engine::SceneObject& slideObject = world->CreateObject("Panel", &textPopup->GetObject());
    slideObject.AddComponent<engine::RectTransform>().SetAnchoredPosition({0.0f, 40.0f});
    engine::SceneObject& marker = world->CreateObject("markerOut", &slideObject);
    marker.AddComponent<engine::RectTransform>().SetAnchoredPosition({0.0f, -1500.0f});
    UIMovHelper& slide = slideObject.AddComponent<UIMovHelper>();
    textPopup->Show(true);
    textPopup->SetUp(true);
    ASSERT_EQ(textPopup->m_moveUIs.size(), 1u);

    textPopup->ShowText("Hi", "OK", nullptr);
    EXPECT_EQ(slideObject.GetTransform().GetLocalPosition(), slide.HiddenPosition()) << "starts from hidden";
    world.Step(120);
    EXPECT_LT(glm::distance(slideObject.GetTransform().GetLocalPosition(), slide.m_vOrgPosition), 0.5f);
    textPopup->Enable(false);
    EXPECT_TRUE(slide.m_bHide);
    world.Step(5);
    EXPECT_LT(slideObject.GetTransform().GetLocalPosition().y, slide.m_vOrgPosition.y - 1.0f) << "slides out with the fade";
}

}  // namespace toolkit_ui_test
