#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ads/DPGameManager.h"
#include "src/ads/VaskAdsEntity.h"
#include "src/ads/VaskAdsHandler.h"
#include "src/game/LevelEntity.h"
#include "src/game/LevelManager.h"
#include "src/game/PileEntity.h"
#include "src/game/UIHandler.h"
#include "src/game/UILevelProgress.h"
#include "src/game/UILevelProgress2.h"
#include "src/game/UserData.h"
#include "tests/support/TestWorld.h"

namespace {

using Tamprig::LevelEntity;
using Tamprig::PileEntity;
using Tamprig::UIHandler;

const glm::vec4 BLACK{0, 0, 0, 1};
const glm::vec4 WHITE{1, 1, 1, 1};

// Screen points of the test HUD's controls (its canvas shows 1080×1920 units on 540×960 pixels).
constexpr glm::vec2 VIBRATE_BUTTON{470, 880};
constexpr glm::vec2 REVIVE_BUTTON{270, 480};
constexpr glm::vec2 NO_THANKS_BUTTON{270, 330};
constexpr glm::vec2 PLAY_BUTTON{270, 180};
constexpr glm::vec2 EMPTY_SPOT{270, 480};

/// An advert network whose rewarded video is ready (or not) and shows when asked.
class ReadyVideoAds : public VaskAdsEntity {
public:
    explicit ReadyVideoAds(bool loaded) : m_loaded(loaded) { m_adsType = Ads::Google; }
    int m_shows = 0;

    void RequestInterstitial() override {}
    bool IsInterstitialLoaded() override { return false; }
    bool ShowInterstitial(bool) override { return false; }
    bool IsInterstitialShowing() override { return false; }
    bool RequestRewardBasedVideo() override { return false; }
    bool ShowRewardBasedVideo(bool) override {
        ++m_shows;
        return m_loaded;
    }
    bool IsRewardedVideoLoaded() override { return m_loaded; }
    bool RequestAndLoadAppOpenAd() override { return false; }
    bool ShowAppOpenAd() override { return false; }
    bool ShowBanner() override { return false; }
    void HideBanner() override {}
    void Start() override {}
    void OnUpdate() override {}
    void OnApplicationPause(bool) override {}

private:
    bool m_loaded;
};

/// The test HUD prefab (tests/assets/Prefabs/GameplayHud/Hud) under an event system, and a
/// level whose piles carry sprites of different sizes.
class UIHandlerTest : public ::testing::Test {
protected:
    UIHandlerTest() { world->CreateObject("EventSystem").AddComponent<engine::EventSystem>(); }

    UIHandler& CreateHud() {
        engine::SceneObject* prefab = engine::Resources::Of(*world).LoadPrefab("Prefabs/GameplayHud/Hud").ValueOr(nullptr);
        if (!prefab) throw std::runtime_error(world.LogLines().empty() ? "no HUD prefab" : world.LogLines().back());
        hud = world->Instantiate(*prefab).GetComponent<UIHandler>();
        return *hud;
    }

    LevelEntity& MakeLevel(const std::vector<glm::ivec2>& sprite_sizes) {
        engine::SceneObject& root = world->CreateObject("Level3");
        auto& level = root.AddComponent<LevelEntity>();
        for (std::size_t i = 0; i < sprite_sizes.size(); ++i) {
            engine::SceneObject& object = world->CreateObject("Pile" + std::to_string(i), &root);
            auto& renderer = object.AddComponent<engine::SpriteRenderer>();
            const glm::ivec2 size = sprite_sizes[i];
            renderer.SetSprite(std::make_shared<engine::Sprite>(
                engine::Texture::FromBitmap(engine::Bitmap(size.x, size.y), "pile" + std::to_string(i))));
            auto& pile = object.AddComponent<PileEntity>();
            pile.m_spriteRenderer.Reset(&renderer);
            level.m_piles.emplace_back(&pile);
        }
        return level;
    }

    engine::SceneObject& Screen(const std::string& path) const { return *hud->GetObject().Find(path); }
    bool Shown(const std::string& path) const { return Screen(path).IsActiveInHierarchy(); }
    engine::Image& Icon(int i) const { return *Screen("Strip/Icon" + std::to_string(i)).GetComponent<engine::Image>(); }

    void Tap(glm::vec2 at) {
        world.Press(at);
        world.Step();
        world.Release();
        world.Step();
    }

    int Traced(const std::string& event) const {
        int n = 0;
        for (const std::string& e : world.Events()) n += e == event;
        return n;
    }

    vintrel::test::TestWorld world;
    UIHandler* hud = nullptr;
};

TEST_F(UIHandlerTest, SetUpShowsTheCaptionAndHomeScreenOfTheLevel) {
    struct Case {
        int stored;
        bool tutorial;
        const char* caption;
        bool home;
    };
    const Case cases[] = {{0, true, "<size=15>TUTORIAL</size>", false},
                          {7, false, "<size=20>Level\n</size>7", true},
                          {60, false, "<size=20>Level\n</size>60", true}};
    CreateHud();
    LevelEntity& level = MakeLevel({{40, 80}, {60, 120}});
    for (const Case& c : cases) {
        engine::Prefs::Of(*world).SetInt(Tamprig::UserData::LAST_LEVEL, c.stored);
        for (const char* screen : {"Home", "Win", "Lose", "Revive", "Strip"}) Screen(screen).SetActive(!c.home);
        hud->SetUp(&level, c.tutorial);
        EXPECT_EQ(Screen("Caption").GetComponent<engine::TextElement>()->GetText(), c.caption);
        EXPECT_EQ(Shown("Home"), c.home) << c.caption;
        EXPECT_EQ(Shown("Strip"), !c.tutorial) << c.caption;
        EXPECT_EQ(Screen("Strip/Label").GetComponent<engine::TextElement>()->GetText(), "Level " + std::to_string(c.stored));
        for (const char* screen : {"Win", "Lose", "Revive"}) EXPECT_FALSE(Shown(screen)) << screen;
        EXPECT_FALSE(hud->IsShowingResult());
    }
}

TEST_F(UIHandlerTest, PileStripShowsOneSilhouettePerPileAndFillsAsPilesAreDriven) {
    CreateHud();
    LevelEntity& level = MakeLevel({{40, 80}, {60, 120}, {30, 50}});
    hud->SetUp(&level, false);
    for (int i = 0; i < 4; ++i) {
        const bool used = i < 3;
        EXPECT_EQ(Icon(i).GetObject().IsActiveSelf(), used) << i;
        if (!used) continue;
        const engine::SpritePtr& sprite = level.m_piles[i]->m_spriteRenderer->GetSprite();
        EXPECT_EQ(Icon(i).GetOverrideSprite(), sprite) << i;
        EXPECT_EQ(Icon(i).GetRectTransform().GetSize(), Icon(i).GetNativeSize()) << i;
        EXPECT_NE(Icon(i).GetRectTransform().GetSize(), glm::vec2(100, 100)) << "the prefab's size was kept";
        EXPECT_EQ(Icon(i).GetColor(), BLACK) << i;
    }

    Tamprig::UILevelProgress2& strip = *hud->m_levelProgressMeter;
    for (const int driven : {0, 2, 5}) {
        strip.OnPassPile(driven);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Icon(i).GetColor(), i < driven ? WHITE : BLACK) << driven << " / " << i;
    }

    // The next level's set-up starts from scratch: fewer piles leave fewer icons.
    LevelEntity& small = MakeLevel({{20, 20}});
    hud->SetUp(&small, false);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Icon(i).GetObject().IsActiveSelf(), i == 0) << i;
    EXPECT_EQ(Icon(0).GetColor(), BLACK);

    // More piles than icons: the strip shows what it can.
    LevelEntity& big = MakeLevel({{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}});
    hud->SetUp(&big, false);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Icon(i).GetObject().IsActiveSelf()) << i;
}

TEST_F(UIHandlerTest, ResultScreensReplaceTheStripAndTheReviveOffer) {
    CreateHud();
    LevelEntity& level = MakeLevel({{40, 80}});
    struct Case {
        const char* screen;
        // A plain function, not a member pointer: GCC 12's vptr check of `(hud->*show)()` reads an
        // uninitialised temporary as the fixture and the sanitizer build crashes there.
        void (*show)(UIHandler&);
        const char* event;
        bool win;
    };
    const Case cases[] = {{"Lose", [](UIHandler& h) { h.ShowLoseUI(); }, "lose_screen", false},
                          {"Win", [](UIHandler& h) { h.ShowWinUI(); }, "win_screen", true}};
    for (const Case& c : cases) {
        hud->SetUp(&level, false);
        hud->OnGameStarted();
        EXPECT_FALSE(Shown("Home"));
        hud->ShowReviveUI();
        EXPECT_TRUE(Shown("Revive"));
        EXPECT_FALSE(hud->IsShowingResult()) << "the revive offer is not a result";

        c.show(*hud);
        EXPECT_TRUE(Shown(c.screen));
        EXPECT_FALSE(Shown("Revive"));
        EXPECT_FALSE(Shown("Strip"));
        EXPECT_TRUE(hud->IsShowingResult());
        EXPECT_EQ(hud->IsWinUIShowing(), c.win);
        EXPECT_EQ(hud->IsLoseUIShowing(), !c.win);
        EXPECT_EQ(Traced(c.event), 1);

        hud->OnGameStarted();  // a revive hides every screen
        for (const char* screen : {"Home", "Win", "Lose", "Revive"}) EXPECT_FALSE(Shown(screen)) << screen;
        EXPECT_FALSE(hud->IsShowingResult());
    }
    EXPECT_EQ(Traced("revive_offer"), 2);
}

TEST_F(UIHandlerTest, ClickedOnUiOnlyOverAHudElement) {
    CreateHud();
    hud->SetUp(&MakeLevel({{40, 80}}), false);
    struct Case {
        glm::vec2 at;
        bool revive_shown;
        bool on_ui;
    };
    const Case cases[] = {{VIBRATE_BUTTON, false, true},
                          {EMPTY_SPOT, false, false},  // the home screen's hint takes no touches
                          {{10, 10}, false, false},
                          {EMPTY_SPOT, true, true}};  // the revive offer covers the screen
    for (const Case& c : cases) {
        Screen("Revive").SetActive(c.revive_shown);
        world.Move(c.at);
        world.Step();
        EXPECT_EQ(hud->IsClickedOnUI(), c.on_ui) << c.at.x << "," << c.at.y;
    }

    hud->m_raycaster.Reset();
    EXPECT_FALSE(hud->IsClickedOnUI()) << "no raycaster, nothing is under the finger";
}

TEST_F(UIHandlerTest, VibrationButtonTogglesTheStoredSwitch) {
    engine::Prefs::Of(*world).SetInt(Tamprig::UserData::VASK_VIBRATE, 0);
    CreateHud();
    EXPECT_TRUE(Shown("VibrateButton/Off")) << "vibration off at start shows the mark";
    hud->SetUp(&MakeLevel({{40, 80}}), false);  // the result screens would cover the button

    Tap(VIBRATE_BUTTON);
    EXPECT_TRUE(Tamprig::UserData::IsVibrateOn());
    EXPECT_FALSE(Shown("VibrateButton/Off"));
    EXPECT_EQ(engine::Device::Of(*world).VibrationCount(), 1) << "turning it on vibrates as feedback";

    Tap(VIBRATE_BUTTON);
    EXPECT_FALSE(Tamprig::UserData::IsVibrateOn());
    EXPECT_TRUE(Shown("VibrateButton/Off"));
    EXPECT_EQ(engine::Device::Of(*world).VibrationCount(), 1);
}

TEST_F(UIHandlerTest, FreshInstallHidesTheVibrationOffMark) {
    CreateHud();
    EXPECT_FALSE(Shown("VibrateButton/Off"));
}

/// The revive offer with an advert orchestrator, a rewarded-video manager and a level
/// controller (kept from starting its run) to revive.
class UIHandlerReviveTest : public UIHandlerTest {
protected:
    void Prepare(bool video_loaded) {
        CreateHud();
        ads = VaskAdsHandler::Instance();
        ads->m_adsList.push_back(network = std::make_shared<ReadyVideoAds>(video_loaded));
        world->CreateObject("GameManager").AddComponent<DPGameManager>();
        auto& manager = world->CreateObject("LevelManager").AddComponent<Tamprig::LevelManager>();
        manager.SetEnabled(false);
        manager.m_currentLevel.Reset(&MakeLevel({{40, 80}}));
        manager.m_uiHandler.Reset(hud);
        hud->SetUp(manager.m_currentLevel.Get(), false);
        hud->OnGameStarted();
        hud->ShowReviveUI();
        world.Step(SETTLE_FRAMES);
    }
    // Past the offer's RESULT_PRESS_DELAY at 60 frames a second.
    static constexpr int SETTLE_FRAMES = 30;

    VaskAdsHandler* ads = nullptr;
    std::shared_ptr<ReadyVideoAds> network;
};

TEST_F(UIHandlerReviveTest, NoThanksClosesTheOffer) {
    Prepare(true);
    Tap(NO_THANKS_BUTTON);
    EXPECT_FALSE(Shown("Revive"));
    EXPECT_EQ(network->m_shows, 0);
    EXPECT_FALSE(DPGameManager::I->IsShowingAds());
}

// A player tapping through the loss must not start a video by accident.
TEST_F(UIHandlerReviveTest, TheOfferIgnoresTapsForItsFirstMoment) {
    Prepare(true);
    Screen("Revive").SetActive(false);
    hud->ShowReviveUI();
    world.Step();
    Tap(REVIVE_BUTTON);
    EXPECT_EQ(network->m_shows, 0) << "a tap two frames after the offer appeared";
    world.Step(SETTLE_FRAMES - 3);
    Tap(REVIVE_BUTTON);
    EXPECT_EQ(network->m_shows, 1) << "the same tap once the offer has settled";
}

TEST_F(UIHandlerReviveTest, ReviveButtonRevivesOnlyAfterAWatchedVideo) {
    Prepare(true);
    Tap(REVIVE_BUTTON);
    EXPECT_FALSE(Shown("Revive"));
    EXPECT_EQ(network->m_shows, 1);
    EXPECT_TRUE(DPGameManager::I->IsShowingAds());

    ads->OnVaskVideoResult(VideoResult::Rewarded());
    ads->OnVaskVideoResult(VideoResult::Ended());
    world.Step(10);
    EXPECT_FALSE(DPGameManager::I->IsShowingAds());
    EXPECT_TRUE(Tamprig::LevelManager::I->m_isReviveShown);
}

TEST_F(UIHandlerReviveTest, VideoClosedEarlyDoesNotRevive) {
    Prepare(true);
    Tap(REVIVE_BUTTON);
    ads->OnVaskVideoResult(VideoResult::Ended());
    world.Step(10);
    EXPECT_FALSE(DPGameManager::I->IsShowingAds());
    EXPECT_FALSE(Tamprig::LevelManager::I->m_isReviveShown);
}

TEST_F(UIHandlerReviveTest, WithoutALoadedVideoTheOfferJustCloses) {
    Prepare(false);
    Tap(REVIVE_BUTTON);
    EXPECT_FALSE(Shown("Revive"));
    EXPECT_EQ(network->m_shows, 0);
    EXPECT_FALSE(DPGameManager::I->IsShowingAds());
    EXPECT_FALSE(Tamprig::LevelManager::I->m_isReviveShown);
}

TEST_F(UIHandlerTest, PlayButtonReloadsTheScene) {
    ASSERT_TRUE(engine::SceneManager::Of(*world).LoadScene("RunnerDemo"));
    world->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    CreateHud();
    world->CreateObject("LevelManager").AddComponent<Tamprig::LevelManager>().SetEnabled(false);
    hud->ShowLoseUI();
    const engine::Ref<UIHandler> before(hud);
    Tap(PLAY_BUTTON);
    EXPECT_EQ(Traced("scene_reload"), 1);
    EXPECT_FALSE(before) << "the reload replaced the scene's objects";
}

TEST(UILevelProgressTest, MeterFillsTowardTheTargetAtOneBarPerSecond) {
    vintrel::test::TestWorld world;
    engine::Prefs::Of(*world).SetInt(Tamprig::UserData::LAST_LEVEL, 4);
    engine::SceneObject& root = world->CreateObject("Progress");
    auto& progress = root.AddComponent<Tamprig::UILevelProgress>();
    auto& meter = world->CreateObject("Meter", &root).AddComponent<engine::Image>();
    auto& curr = world->CreateObject("Curr", &root).AddComponent<engine::Text>();
    auto& next = world->CreateObject("Next", &root).AddComponent<engine::Text>();
    progress.m_meter.Reset(&meter);
    progress.m_currLvlText.Reset(&curr);
    progress.m_nextLvlText.Reset(&next);

    progress.SetUp();
    EXPECT_EQ(curr.GetText(), "4");
    EXPECT_EQ(next.GetText(), "5");
    EXPECT_FLOAT_EQ(meter.GetFillAmount(), 0.0f);
    world.Step(30);
    EXPECT_FLOAT_EQ(meter.GetFillAmount(), 0.0f);

    progress.SetDesiredAmount(0.25f);
    world.Step(6);
    EXPECT_NEAR(meter.GetFillAmount(), 0.1f, 1e-4f);
    world.Step(30);
    EXPECT_FLOAT_EQ(meter.GetFillAmount(), 0.25f) << "stops at the target";
    progress.SetDesiredAmount(0.1f);
    world.Step();
    EXPECT_FLOAT_EQ(meter.GetFillAmount(), 0.25f) << "never drains";
}

}  // namespace
