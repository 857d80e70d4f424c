#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/UiLocator.h"
#include "src/ads/DPGameManager.h"
#include "src/ads/VaskAdsHandler.h"
#include "src/crosspromo/UIVaskCrossPromotion.h"
#include "src/crosspromo/UIVaskCrossPromotionBanner.h"
#include "src/game/UIHandler.h"
#include "src/game/UIPausePage.h"
#include "src/game/UISettingsPage.h"
#include "src/game/UserData.h"
#include "src/presentation/UIConfetti.h"
#include "src/ui/UIMovHelper.h"
#include "src/ui/UIRootLoader.h"
#include "src/ui/UITextPopupMenu.h"
#include "src/ui/UIVaskMessageBox.h"
#include "src/ui/UIVaskRateMenu.h"
#include "src/ui/UIVaskRatePopup.h"
#include "src/ui/VaskText.h"
#include "tests/src/ads/TestAdsEntity.h"
#include "tests/src/ui/ToolkitUiFixture.h"

namespace toolkit_ui_test {

class ToolkitUiAssetTest : public ToolkitUiFixture {};

TEST_F(ToolkitUiAssetTest, UiRootTemplateBuildsAWorkingPageStack) {
    engine::SceneObject* prefab = engine::Resources::Of(*world).LoadPrefab("Prefabs/ToolkitUi/UIRoot").ValueOr(nullptr);
    ASSERT_NE(prefab, nullptr) << (world.LogLines().empty() ? "" : world.LogLines().back());
    engine::SceneObject& copy = world->Instantiate(*prefab);
    UIHandler* ui = UIHandler::I();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(&ui->GetObject(), &copy);
    EXPECT_TRUE(ui->m_audio);
    ASSERT_EQ(ui->m_menus.size(), 1u);
    UIPage& page = *ui->m_menus[0];
    EXPECT_FLOAT_EQ(page.m_fSmoothDampTime, 0.1f);
    EXPECT_TRUE(page.m_darkBG && page.m_raycaster && page.m_canvasGroup && page.m_canvas);
    EXPECT_FALSE(page.GetObject().IsActiveSelf());

    ui->GotoMenu(typeid(UIPage), false, false);
    EXPECT_EQ(page.GetSortingOrder(), 102) << "counted on from the template's start value";
    EXPECT_TRUE(page.IsModalUI());
    EXPECT_FLOAT_EQ(page.m_raycaster->m_globalRadiusOverloadX, 15.0f);
    // The High button (20×20 at the centre) reaches 50 to its left and wins over the plain dark panel.
    EXPECT_EQ(HitAt(CENTRE + glm::vec2(-55, 0)), "OkButton");
    EXPECT_EQ(HitAt(CENTRE + glm::vec2(-100, 0)), "DarkPanel");
}

TEST_F(ToolkitUiAssetTest, UnknownPriorityNameIsReported) {
    const auto prefab_load = engine::Resources::Of(*world).LoadPrefab("Prefabs/ToolkitUi/BadPriority");
    ASSERT_FALSE(prefab_load.Ok());
    const std::string& error = prefab_load.Error();
    EXPECT_NE(error.find("Urgent"), std::string::npos) << error;
}

// ---- the shipped UI root (assets/UIs/UIRoot), brought in by the in-game scene -------------

namespace {

bool IsUnder(const engine::SceneObject* object, const engine::SceneObject& ancestor) {
    for (; object; object = object->GetParent())
        if (object == &ancestor) return true;
    return false;
}

template <class T>
bool IsUnder(const engine::Ref<T>& ref, const engine::SceneObject& ancestor) {
    if constexpr (std::is_same_v<T, engine::SceneObject>) return ref && IsUnder(ref.Get(), ancestor);
    else return ref && IsUnder(&ref->GetObject(), ancestor);
}

/// What each page of the template must have: its object, its class and the buttons its click
/// handler tells apart by name (a stray or misspelt button would do nothing).
struct PageLayout {
    const char* object;
    std::type_index type;
    std::vector<std::string> buttons;
};

const std::vector<PageLayout>& Layouts() {
    static const std::vector<PageLayout> layouts = {
        {"MessageBox", typeid(UIVaskMessageBox), {"DarkPanel", "PrimaryButton", "SecondaryButton", "TertiaryButton"}},
        {"RatePopup", typeid(UIVaskRatePopup), {"ExitButton", "ExitButton", "RateButton", "YesButton"}},
        {"RateMenu", typeid(UIVaskRateMenu), {"BackButton", "DarkPanel", "MainMenuButton", "RateButton"}},
        {"TextPopup", typeid(UITextPopupMenu), {"GotItButton"}},
        {"Settings",
         typeid(Tamprig::UISettingsPage),
         {"CloseButton", "DarkPanel", "MusicButton", "SoundButton", "VibrationButton"}},
        {"Pause", typeid(Tamprig::UIPausePage), {"RestartButton", "ResumeButton"}},
        {"CrossPromotion", typeid(UIVaskCrossPromotion), {"DarkPanel", "DownloadButton", "ExitButton"}},
    };
    return layouts;
}

}  // namespace

/// The in-game scene with the shipped assets: its loader brings in the UI root.
class UiRootTest : public ::testing::Test {
protected:
    /// `lastLevel` is the stored progress the scene starts from (0: the tutorial).
    explicit UiRootTest(int lastLevel = 0) : world(VINTREL_ASSETS) {
        engine::Prefs::Of(*world).SetInt(Tamprig::UserData::LAST_LEVEL, lastLevel);
        if (!engine::SceneManager::Of(*world).LoadScene("IngameScene"))
            throw std::runtime_error(world.LogLines().empty() ? "IngameScene did not load" : world.LogLines().back());
        world.Step();
        events = world->FindObjectOfType<engine::EventSystem>();
    }

    UIPage& Page(const char* object) const { return *UIHandler::I()->GetObject().FindChild(object)->GetComponent<UIPage>(); }

    /// The object the event system finds at the screen centre of the active element `name`.
    std::string HitOn(const std::string& name) {
        const auto centre = engine::UiLocator::ScreenCentreOf(*world, name);
        if (!centre) return "(no active " + name + ")";
        const engine::RaycastResult hit = events->RaycastAt(*centre);
        return hit.IsValid() ? hit.gameObject->GetPath() : "(nothing)";
    }

    vintrel::test::TestWorld world;
    engine::EventSystem* events = nullptr;
};

TEST_F(UiRootTest, InGameSceneBringsOneUiRootThatSurvivesReloads) {
    UIHandler* ui = UIHandler::I();
    ASSERT_NE(ui, nullptr) << "the in-game scene created no UI root";
    ASSERT_TRUE(ui->m_audio);
    EXPECT_TRUE(ui->m_audio->GetClip()) << "the root's audio source carries the click sound";
    EXPECT_GT(ui->SortingOrder(), 20) << "pages draw above the HUD (10) and the judgement popups (20)";

    ASSERT_TRUE(engine::SceneManager::Of(*world).ReloadActiveScene());
    world.Step(2);
    EXPECT_EQ(UIHandler::I(), ui);
    EXPECT_EQ(world->FindObjectsOfType<UIHandler>(true).size(), 1u);
}

// The win confetti is the UI's, over the win screen's dim and on screen while it flies.
TEST_F(UiRootTest, WinConfettiBurstsOverTheWinScreen) {
    auto* hud = world->FindObjectOfType<Tamprig::UIHandler>();
    auto* confetti = world->FindObjectOfType<Tamprig::UIConfetti>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(confetti, nullptr);
    const auto* hudCanvas = hud->GetObject().GetComponent<engine::Canvas>();
    auto* ownCanvas = confetti->GetObject().GetParent()->GetComponent<engine::Canvas>();
    ASSERT_NE(hudCanvas, nullptr);
    ASSERT_NE(ownCanvas, nullptr);
    EXPECT_GT(ownCanvas->GetSortingOrder(), hudCanvas->GetSortingOrder());

    for (int win = 0; win < 2; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        hud->ShowWinUI();
        world.Step(30);  // half a second into the burst
        ASSERT_TRUE(confetti->IsPlaying());
        const float width = static_cast<float>(world->GetScreen().Width());
        const float height = static_cast<float>(world->GetScreen().Height());
        ownCanvas->GetGraphicEntries();  // brings the layout up to date
        int onScreen = 0;
        const auto images = confetti->GetComponentsInChildren<engine::Image>();
        for (engine::Image* piece : images) {
            // An overlay canvas's world units are screen pixels.
            const glm::vec4 r = piece->GetRectTransform().GetRect();
            const glm::vec3 at = piece->GetTransform().TransformPoint({r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0.0f});
            onScreen += at.x >= 0 && at.x <= width && at.y >= 0 && at.y <= height;
        }
        EXPECT_GT(onScreen, static_cast<int>(images.size()) / 2);
        world.Step(180);
        EXPECT_FALSE(confetti->IsPlaying()) << "over within its lifetime";
        EXPECT_TRUE(confetti->GetComponentsInChildren<engine::Image>().empty()) << "the pieces are put away";
        hud->OnGameStarted();
    }
}

TEST_F(UiRootTest, EveryPageIsWiredToItsOwnParts) {
    UIHandler& ui = *UIHandler::I();
    // The corner banner comes last: neither modal nor a sliding card, checked on its own below.
    ASSERT_EQ(ui.m_menus.size(), Layouts().size() + 1);
    for (std::size_t i = 0; i < Layouts().size(); ++i) {
        const PageLayout& layout = Layouts()[i];
        SCOPED_TRACE(layout.object);
        ASSERT_TRUE(ui.m_menus[i]);
        UIPage& page = *ui.m_menus[i];
        const engine::SceneObject& object = page.GetObject();
        EXPECT_EQ(object.GetName(), layout.object);
        EXPECT_EQ(std::type_index(typeid(page)), layout.type);
        EXPECT_EQ(page.GetIndex(), static_cast<int>(i));
        EXPECT_TRUE(page.m_canvas && page.m_canvasGroup && page.m_raycaster);
        EXPECT_TRUE(page.IsModalUI()) << "a dimmed background that catches touches";

        std::vector<std::string> buttons;
        for (const auto& button : page.m_buttons) buttons.push_back(button ? button->GetObject().GetName() : "(none)");
        std::sort(buttons.begin(), buttons.end());
        EXPECT_EQ(buttons, layout.buttons);

        ASSERT_FALSE(page.m_moveUIs.empty()) << "the card slides in";
        for (const auto& slide : page.m_moveUIs) {
            ASSERT_TRUE(IsUnder(slide, object));
            const engine::SceneObject* marker = slide->GetObject().FindChild("markerOut");
            ASSERT_NE(marker, nullptr) << slide->GetObject().GetPath();
            EXPECT_GT(glm::length(marker->GetTransform().GetLocalPosition()), 1000.0f) << "slides in from off screen";
        }
        for (VaskText* label : object.GetComponentsInChildren<VaskText>(true)) {
            const auto text = label->GetText();
            EXPECT_TRUE(text && !text->empty()) << label->GetObject().GetPath() << " has no text element or an empty text";
        }
    }

    const engine::SceneObject& box = UIVaskMessageBox::instance->GetObject();
    const UIVaskMessageBox& mb = *UIVaskMessageBox::instance;
    EXPECT_TRUE(IsUnder(mb.m_primaryButton, box) && IsUnder(mb.m_secondaryButton, box) && IsUnder(mb.m_tertiaryButton, box));
    EXPECT_TRUE(IsUnder(mb.m_titleText, box) && IsUnder(mb.m_messageText, box));
    EXPECT_TRUE(IsUnder(mb.m_secondaryText, mb.m_secondaryButton->GetObject()));
    EXPECT_TRUE(IsUnder(mb.m_tertiaryText, mb.m_tertiaryButton->GetObject()));
    EXPECT_NE(mb.m_vSecondaryOrgPos, mb.m_vTertiaryOrgPos) << "the second and third answers share a row";

    const UIVaskRatePopup& rate = *UIVaskRatePopup::_i;
    const engine::SceneObject& rateObject = rate.GetObject();
    ASSERT_TRUE(IsUnder(rate.m_doYouLikeBar, rateObject) && IsUnder(rate.m_rateBar, rateObject));
    EXPECT_NE(rate.m_doYouLikeBar.Get(), rate.m_rateBar.Get());
    EXPECT_TRUE(IsUnder(rate.m_gamIcon, *rate.m_doYouLikeBar.Get()) && IsUnder(rate.m_rateText, *rate.m_doYouLikeBar.Get()));
    EXPECT_TRUE(IsUnder(rate.m_gamIconRate, *rate.m_rateBar.Get()));
    for (const engine::SceneObject* stage : {rate.m_doYouLikeBar.Get(), rate.m_rateBar.Get()}) {
        std::vector<std::string> names;
        for (engine::Button* button : stage->GetComponentsInChildren<engine::Button>(true))
            names.push_back(button->GetObject().GetName());
        EXPECT_NE(std::find(names.begin(), names.end(), "ExitButton"), names.end()) << stage->GetName() << " can be left";
    }

    const UITextPopupMenu& text = *UITextPopupMenu::instance;
    const engine::SceneObject& textObject = text.GetObject();
    EXPECT_TRUE(IsUnder(text.m_popupText, textObject) && IsUnder(text.m_buttonText, textObject));
    EXPECT_TRUE(IsUnder(text.m_bar, textObject) && IsUnder(text.m_crownRule, textObject));
    EXPECT_FALSE(text.m_crownRule->IsActiveSelf()) << "the rules panel shows only when asked for";

    const UIVaskCrossPromotion& promotion = *UIVaskCrossPromotion::instance;
    EXPECT_TRUE(IsUnder(promotion.m_appNameText, promotion.GetObject()) && IsUnder(promotion.m_video, promotion.GetObject()));
    EXPECT_TRUE(promotion.m_video->m_frameImage);

    ASSERT_TRUE(ui.m_menus.back());
    const auto* banner = dynamic_cast<const UIVaskCrossPromotionBanner*>(ui.m_menus.back().Get());
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->IsModalUI()) << "the game goes on around the banner";
    for (const auto& marker : banner->m_plusMarkers) EXPECT_TRUE(IsUnder(marker, banner->GetObject()));
    ASSERT_TRUE(banner->m_videoPlayer && banner->m_videoHolder);
    EXPECT_EQ(&banner->m_videoPlayer->GetObject(), &banner->m_videoHolder->GetObject());
    EXPECT_TRUE(IsUnder(banner->m_videoPlayer->m_frameImage, banner->GetObject()));
}

/// One page opened the way the game opens it, and the button that answers it.
struct OpenCase {
    const char* name;
    const char* object;
    std::function<void()> open;
    std::string button;
};
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

/// Opened over the home screen of a played level, where the HUD's buttons are up.
class UiRootPageTest : public UiRootTest, public ::testing::WithParamInterface<OpenCase> {
protected:
    UiRootPageTest() : UiRootTest(3) {}
};

TEST_P(UiRootPageTest, OpensOverTheHudAndItsButtonClosesIt) {
    const OpenCase& c = GetParam();
    UIPage& page = Page(c.object);
    c.open();
    world.Step(120);

    ASSERT_TRUE(page.IsEnabled());
    EXPECT_GT(page.TransitionFactor(), 0.9f);
    int gameCanvases = 0;
    for (const auto& slide : page.m_moveUIs) {
        if (!slide->GetObject().IsActiveInHierarchy()) continue;
        EXPECT_LT(glm::distance(slide->GetTransform().GetLocalPosition(), slide->m_vOrgPosition), 1.0f)
            << slide->GetObject().GetPath() << " has not slid in";
    }
    for (const engine::Canvas* canvas : world->FindObjectsOfType<engine::Canvas>(true)) {
        // The game's own canvases; the advert overlay draws above everything on purpose.
        const std::string& name = canvas->GetObject().GetName();
        if (name != "HUD" && name != "Popups" && name != "Tutorial") continue;
        ++gameCanvases;
        EXPECT_GT(page.GetSortingOrder(), canvas->GetSortingOrder()) << name;
    }
    EXPECT_EQ(gameCanvases, 3);

    // The dimmed background takes the touches meant for the HUD below.
    EXPECT_EQ(HitOn("VibrateButton"), page.GetObject().GetPath() + "/DarkPanel");
    const auto at = engine::UiLocator::ScreenCentreOf(*world, c.button);
    ASSERT_TRUE(at) << c.button;
    ASSERT_TRUE(IsUnder(events->RaycastAt(*at).gameObject, page.GetObject())) << HitOn(c.button);
    EXPECT_NE(HitOn(c.button).find("/" + c.button), std::string::npos) << "covered by " << HitOn(c.button);

    world.Press(*at);
    world.Step();
    world.Release();
    world.Step();
    EXPECT_FALSE(page.IsEnabled());
    world.Step(60);
    EXPECT_FALSE(page.GetObject().IsActiveSelf());
}

// The UI root outlives the in-game scene: a page left open across a reload still answers.
TEST_P(UiRootPageTest, StillClosesOnItsButtonAfterTheSceneReloads) {
    const OpenCase& c = GetParam();
    UIPage& page = Page(c.object);
    c.open();
    world.Step(120);
    engine::SceneManager::Of(*world).ReloadActiveScene();
    world.Step(5);
    ASSERT_TRUE(page.IsEnabled());

    const auto at = engine::UiLocator::ScreenCentreOf(*world, c.button);
    ASSERT_TRUE(at) << c.button;
    world.Press(*at);
    world.Step();
    world.Release();
    world.Step();
    EXPECT_FALSE(page.IsEnabled()) << c.button << " no longer answers";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, UiRootPageTest,
    ::testing::Values(
        OpenCase{"MessageBox", "MessageBox",
                 [] { UIVaskMessageBox::instance->ShowMessage("T", "M", MB::YES, MB::NO, MB::INVALID, nullptr, "id"); },
                 "PrimaryButton"},
        OpenCase{"RatePopup", "RatePopup",
                 [] {
                     for (int i = 0; i < UIVaskRatePopup::REQUESTS_PER_STAGE; ++i) UIVaskRatePopup::ShowRatePopup();
                 },
                 "YesButton"},
        OpenCase{"RateMenu", "RateMenu", [] { UIHandler::I()->GotoMenu(typeid(UIVaskRateMenu), false, false); }, "BackButton"},
        OpenCase{"TextPopup", "TextPopup", [] { UITextPopupMenu::instance->ShowText("Hello", "OK", nullptr); }, "GotItButton"},
        OpenCase{"Settings", "Settings", [] { Tamprig::UISettingsPage::Open(); }, "CloseButton"},
        // Game time stands still under it: it must show on real time.
        OpenCase{"Pause", "Pause", [] { Tamprig::UIPausePage::Pause(); }, "ResumeButton"}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// ---- "ADS NOT AVAILABLE!" ------------------------------------------------------------------

/// The shipped UI root (optional), the advert orchestrator with a test network and the game's
/// rewarded-video manager.
class NoVideoPopupTest : public ::testing::Test {
protected:
    void Prepare(bool withUiRoot, bool videoLoaded) {
        if (withUiRoot) {
            engine::SceneObject* prefab = engine::Resources::Of(*world).LoadPrefab(UIRootLoader::UI_ROOT).ValueOr(nullptr);
            ASSERT_NE(prefab, nullptr);
            world->Instantiate(*prefab);
        }
        network = vintrel::test::TestAdsEntity::AddTo(*VaskAdsHandler::Instance());
        network->videoLoaded = videoLoaded;
        manager = &world->CreateObject("GameManager").AddComponent<DPGameManager>();
    }

    bool AskForRevive() {
        return manager->ShowVideoAds(DPGameManager::Revive, -1,
                                     [this](VideoResult result) { results.push_back(result.IsShown()); });
    }

    vintrel::test::TestWorld world{VINTREL_ASSETS};
    std::shared_ptr<vintrel::test::TestAdsEntity> network;
    DPGameManager* manager = nullptr;
    std::vector<bool> results;
};

TEST_F(NoVideoPopupTest, WithoutAVideoThePlayerIsToldSoAndNothingElseHappens) {
    Prepare(true, false);
    EXPECT_FALSE(AskForRevive());
    world.Step(30);
    UITextPopupMenu& popup = *UITextPopupMenu::instance;
    EXPECT_TRUE(popup.IsEnabled());
    EXPECT_EQ(popup.m_popupText->GetText(), "ADS NOT AVAILABLE!");
    EXPECT_EQ(popup.m_buttonText->GetText(), "OK");
    EXPECT_FALSE(popup.m_nextPage);
    EXPECT_FALSE(popup.m_crownRule->IsActiveSelf());
    EXPECT_TRUE(results.empty()) << "the callback of a refused request is never called";
    EXPECT_FALSE(manager->IsShowingAds());
    EXPECT_EQ(network->videosShown, 0);
}

TEST_F(NoVideoPopupTest, AStartedVideoShowsNoPopup) {
    Prepare(true, true);
    EXPECT_TRUE(AskForRevive());
    world.Step(30);
    EXPECT_FALSE(UITextPopupMenu::instance->IsEnabled());
    EXPECT_EQ(network->videosShown, 1);
}

TEST_F(NoVideoPopupTest, WithoutThePopupPageARefusalIsSilent) {
    Prepare(false, false);
    EXPECT_FALSE(UITextPopupMenu::instance);
    EXPECT_FALSE(AskForRevive());
    world.Step(5);
    EXPECT_TRUE(results.empty());
}

}  // namespace toolkit_ui_test
