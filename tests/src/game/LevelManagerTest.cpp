#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "app/AutoplayInput.h"
#include "engine/app/GameWorld.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/ui/UiLocator.h"
#include "src/ads/VaskAdsHandler.h"
#include "src/game/LevelEntity.h"
#include "src/game/LevelManager.h"
#include "src/game/PileEntity.h"
#include "src/game/TUTHandler.h"
#include "src/game/TamprigHandler.h"
#include "src/game/UIHandler.h"
#include "src/game/levels/OnEventLevelHandler.h"
#include "src/game/levels/ProtectSheepLevelHandler.h"
#include "src/game/levels/Sheep.h"
#include "src/game/levels/Wolf.h"
#include "tests/src/ads/TestAdsEntity.h"
#include "tests/support/TestWorld.h"

namespace level_run_test {

using Tamprig::LevelManager;
using Tamprig::PileEntity;

// The shipped in-game scene and levels, played through the pointer.
class LevelRunTest : public ::testing::Test {
protected:
    // The local network fills nothing, so the only adverts are the test adapter's.
    LevelRunTest() : world(VINTREL_ASSETS) {
        engine::ads::AdNetworkSettings no_fill;
        no_fill.fill_rate = {0, 0, 0, 0};
        engine::ads::AdNetwork::Install(*world, no_fill);
    }

    void Start(int level) {
        engine::Prefs::Of(*world).SetInt("LAST_LEVEL", level);
        ASSERT_TRUE(engine::SceneManager::Of(*world).LoadScene("IngameScene"));
    }

    /// Steps until `event` has been traced `nth` times; its line, or nullptr after max_frames.
    const nlohmann::json* StepUntil(std::string_view event, int nth = 1, int max_frames = 900) {
        for (int i = 0; i <= max_frames; ++i) {
            int seen = 0;
            for (const auto& line : world->GetTrace().Lines())
                if (line["event"] == event && ++seen == nth) return &line;
            if (i < max_frames) world.Step();
        }
        return nullptr;
    }
    int Count(std::string_view event) {
        int n = 0;
        for (const auto& line : world->GetTrace().Lines()) n += line["event"] == event;
        return n;
    }
    std::int64_t Frame() { return world->GetTime().FrameCount(); }

    /// Holds the pointer down at a spot the HUD leaves free.
    void Hold() { world.Press({vintrel::AutoplayInput::PRESS_X, vintrel::AutoplayInput::PRESS_Y}); }

    vintrel::test::TestWorld world;
};

TEST_F(LevelRunTest, FirstPressOnlyStartsTheRunAndDrivingBeginsOnTheNextFrame) {
    Start(1);
    ASSERT_NE(StepUntil("machine_arrived"), nullptr);
    Hold();
    world.Step();
    EXPECT_EQ(Count("run_start"), 1);
    EXPECT_EQ(Count("drive_start"), 0);
    world.Step();
    EXPECT_EQ(Count("drive_start"), 1);
    EXPECT_THAT(world.Events(), ::testing::Contains("vibrate")) << "vibration is on by default";
}

TEST_F(LevelRunTest, PressesOverTheHudBeforeTheStartAreIgnored) {
    Start(1);
    ASSERT_NE(StepUntil("machine_arrived"), nullptr);
    world.Queue(engine::InputEvent::Tap("VibrateButton", "test"));
    world.Step();
    world.Release();
    world.Step();
    EXPECT_EQ(Count("run_start"), 0);
    EXPECT_EQ(engine::Prefs::Of(*world).GetInt("VASK_VIBRATE", 1), 0) << "the button itself worked";
    Hold();
    world.Step();
    EXPECT_EQ(Count("run_start"), 1);
    world.Step();
    EXPECT_EQ(Count("drive_start"), 1);
    EXPECT_EQ(Count("vibrate"), 0) << "vibration was switched off";
}

TEST_F(LevelRunTest, ReleaseWithoutADriveIsIgnored) {
    Start(1);
    ASSERT_NE(StepUntil("machine_arrived"), nullptr);
    Hold();
    world.Step();  // starts the run only
    world.Release();
    world.Step(5);
    EXPECT_EQ(Count("release"), 0);
    EXPECT_FALSE(LevelManager::I->m_isFinished);
}

TEST_F(LevelRunTest, HoldingUntilOverCracksTheGroundAndLosesWithoutAnOffer) {
    Start(1);
    ASSERT_NE(StepUntil("machine_arrived"), nullptr);
    Hold();
    const auto* over = StepUntil("over");
    ASSERT_NE(over, nullptr);
    const auto* lose = StepUntil("lose");
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ((*lose)["result"], "Over");
    EXPECT_EQ((*StepUntil("popup"))["result"], "Failed");
    ASSERT_NE(StepUntil("lose_screen"), nullptr);
    EXPECT_EQ(Count("revive_offer"), 0) << "no rewarded video is loaded";
    const auto* fail = StepUntil("analytics", 2);
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ((*fail)["status"], "fail");
    EXPECT_EQ((*fail)["id"], "Level-1");
    EXPECT_EQ(engine::Prefs::Of(*world).GetInt("LAST_LEVEL", 0), 1);
    // The machine is flung away by physics and switched off once it has fallen out of view.
    world.Step(180);
    EXPECT_FALSE(LevelManager::I->m_tamprig->GetObject().IsActiveSelf());
    // A tap on the lose screen starts a new run of the same level.
    world.Release();
    world.Step();
    Hold();
    world.Step(2);
    EXPECT_EQ(Count("scene_reload"), 1);
}

TEST_F(LevelRunTest, ARunIsRevivedOnceAtMost) {
    Start(1);
    world.Step();
    auto ads = vintrel::test::TestAdsEntity::AddTo(*VaskAdsHandler::Instance());
    ads->videoLoaded = true;
    ASSERT_NE(StepUntil("machine_arrived"), nullptr);
    Hold();
    ASSERT_NE(StepUntil("revive_offer"), nullptr);
    world.Release();
    world.Step(30);  // the offer takes no press for its first 0.4 s
    world.Queue(engine::InputEvent::Tap("ReviveButton", "test"));
    world.Step();
    world.Release();
    world.Step();
    ASSERT_EQ(ads->videosShown, 1);
    ads->Reward();
    ads->Close();
    ASSERT_NE(StepUntil("revive", 1, 60), nullptr);
    EXPECT_EQ(Count("lose_screen"), 0);
    const auto granted = std::count_if(world->GetTrace().Lines().begin(), world->GetTrace().Lines().end(), [](const auto& line) {
        return line["event"] == "analytics" && line["kind"] == "design" && line["id"] == "Revive_Level-1";
    });
    EXPECT_EQ(granted, 1) << "the revive is counted for the level's funnel";
    EXPECT_FALSE(LevelManager::I->m_isFinished);

    // The same pile again, from the top; holding through loses for good this time.
    ads->videoLoaded = true;
    ASSERT_NE(StepUntil("machine_arrived", 2), nullptr);
    Hold();
    ASSERT_NE(StepUntil("lose_screen"), nullptr);
    EXPECT_EQ(Count("revive_offer"), 1);
}

TEST_F(LevelRunTest, TutorialStopsThePileInGoodAndRevivesAnEarlyRelease) {
    Start(0);
    ASSERT_NE(StepUntil("machine_arrived"), nullptr);
    const auto* start = StepUntil("level_start");
    EXPECT_EQ((*start)["tutorial"], true);
    Hold();
    world.Step();  // starts the run
    world.Step(3);
    world.Release();
    const auto* release = StepUntil("release");
    ASSERT_NE(release, nullptr);
    EXPECT_EQ((*release)["result"], "Failed");
    ASSERT_NE(StepUntil("revive", 1, 120), nullptr) << "the tutorial revives by itself";
    EXPECT_EQ(Count("lose_screen"), 0);

    // Held for ten seconds, the pile never sinks past the Good band.
    ASSERT_NE(StepUntil("machine_arrived", 2), nullptr);
    Hold();
    world.Step(600);
    EXPECT_EQ(LevelManager::I->m_currentLevel->m_currPile->GetResult(), PileEntity::Result::Good);
    world.Release();
    EXPECT_EQ((*StepUntil("release", 2))["result"], "Good");
}

// A world whose pointer is the autoplay bot.
class AutoplayRunTest : public ::testing::Test {
protected:
    void Play(int level, vintrel::AutoplayInput::Mode mode) {
        Open(level, mode);
        if (!HasFatalFailure()) RunToResult();
    }
    /// The in-game scene loaded over LAST_LEVEL `level`, with the bot playing `mode`.
    void Open(int level, vintrel::AutoplayInput::Mode mode) {
        engine::GameWorld::Settings settings;
        settings.assets_root = VINTREL_ASSETS;
        auto bot = std::make_unique<vintrel::AutoplayInput>(mode, 7);
        m_bot = bot.get();
        settings.input = std::move(bot);
        m_world = std::make_unique<engine::GameWorld>(std::move(settings));
        m_world->GetTrace().OpenMemory();
        m_world->GetLog().SetEnabled(false);
        engine::Prefs::Of(*m_world).SetInt("LAST_LEVEL", level);
        ASSERT_TRUE(engine::SceneManager::Of(*m_world).LoadScene("IngameScene"));
    }
    /// Steps until the bot has seen a result screen (two minutes of play at most).
    void RunToResult() {
        for (int i = 0; i < 60 * 120 && m_bot->FramesOnResult() < 1; ++i) m_world->Step();
    }
    std::vector<nlohmann::json> Lines(std::string_view event) const {
        std::vector<nlohmann::json> out;
        for (const auto& line : m_world->GetTrace().Lines())
            if (line["event"] == event) out.push_back(line);
        return out;
    }
    std::unique_ptr<engine::World> m_world;
    vintrel::AutoplayInput* m_bot = nullptr;
};

TEST_F(AutoplayRunTest, PerfectPlayWinsAndStoresTheNextLevel) {
    Play(7, vintrel::AutoplayInput::Mode::Perfect);
    const auto releases = Lines("release");
    const auto start = Lines("level_start");
    ASSERT_EQ(start.size(), 1u);
    ASSERT_EQ(releases.size(), start[0]["piles"].get<std::size_t>());
    for (const auto& r : releases) EXPECT_EQ(r["result"], "Perfect") << r.dump();
    EXPECT_EQ(Lines("win_screen").size(), 1u);
    const auto analytics = Lines("analytics");
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[0]["status"], "start");
    EXPECT_EQ(analytics[1]["status"], "complete");
    EXPECT_EQ(analytics[1]["id"], "Level-7");
    EXPECT_EQ(engine::Prefs::Of(*m_world).GetInt("LAST_LEVEL", 0), 8);
}

TEST_F(AutoplayRunTest, EachBandIsReachedWhereTheBotAimsForIt) {
    const std::pair<vintrel::AutoplayInput::Mode, const char*> cases[] = {
        {vintrel::AutoplayInput::Mode::Good, "Good"},
        {vintrel::AutoplayInput::Mode::Great, "Great"},
        {vintrel::AutoplayInput::Mode::Fail, "Failed"},
    };
    for (const auto& [mode, expected] : cases) {
        Play(12, mode);
        const auto releases = Lines("release");
        ASSERT_FALSE(releases.empty()) << expected;
        EXPECT_EQ(releases.front()["result"], expected);
    }
}

/// Records the hooks the run calls, in order.
class HookRecorder : public Tamprig::OnEventLevelHandler {
public:
    std::vector<std::string> hooks;
    void OnDriveGood(Tamprig::LevelEntity&) override { hooks.push_back("OnDriveGood"); }
    void OnNextPile(Tamprig::LevelEntity&) override { hooks.push_back("OnNextPile"); }
    void OnLevelFinished(Tamprig::LevelEntity&) override { hooks.push_back("OnLevelFinished"); }
    void OnLevelFailed(Tamprig::LevelEntity&) override { hooks.push_back("OnLevelFailed"); }
};

TEST_F(AutoplayRunTest, EveryGoodDriveCallsItsHookAndTheLastPileFinishesWithoutANextPile) {
    for (const auto mode : {vintrel::AutoplayInput::Mode::Perfect, vintrel::AutoplayInput::Mode::Fail}) {
        Open(7, mode);
        ASSERT_FALSE(HasFatalFailure());
        m_world->Step();
        Tamprig::LevelEntity* level = LevelManager::I ? LevelManager::I->m_currentLevel.Get() : nullptr;
        ASSERT_NE(level, nullptr);
        auto& recorder = level->GetObject().AddComponent<HookRecorder>();
        level->m_eventHandler.Reset(&recorder);
        RunToResult();

        std::vector<std::string> expected;
        if (mode == vintrel::AutoplayInput::Mode::Fail) {
            expected = {"OnLevelFailed"};
        } else {
            for (std::size_t i = 1; i < level->m_piles.size(); ++i) {
                expected.push_back("OnDriveGood");
                expected.push_back("OnNextPile");
            }
            expected.push_back("OnDriveGood");
            expected.push_back("OnLevelFinished");
        }
        EXPECT_EQ(recorder.hooks, expected);
    }
}

TEST_F(AutoplayRunTest, AHotSpringLevelIsWonAndLostWithItsTypeInTheTrace) {
    Play(50, vintrel::AutoplayInput::Mode::Perfect);
    ASSERT_EQ(Lines("level_type").size(), 1u);
    EXPECT_EQ(Lines("level_type")[0]["type"], "HotSprings");
    EXPECT_EQ(Lines("release").size(), Lines("level_start")[0]["piles"].get<std::size_t>());
    EXPECT_EQ(Lines("win_screen").size(), 1u);

    Play(50, vintrel::AutoplayInput::Mode::Fail);
    EXPECT_EQ(Lines("level_type")[0]["type"], "HotSprings");
    EXPECT_EQ(Lines("win_screen").size(), 0u);
    EXPECT_EQ(Lines("lose_screen").size(), 1u);
}

TEST_F(AutoplayRunTest, ASheepLevelFencesThePilesWhenWonAndFeedsTheWolfWhenLost) {
    Play(51, vintrel::AutoplayInput::Mode::Perfect);
    EXPECT_EQ(Lines("level_type")[0]["type"], "ProtectSheep");
    ASSERT_EQ(Lines("fences").size(), 1u);
    EXPECT_EQ(Lines("fences")[0]["segments"].get<int>() + 1, Lines("level_start")[0]["piles"].get<int>());
    EXPECT_TRUE(Lines("wolf").empty());

    Play(51, vintrel::AutoplayInput::Mode::Fail);
    for (int i = 0; i < 120; ++i) m_world->Step();  // the wolf's run outlasts the lose screen's arrival
    std::vector<std::string> steps;
    for (const auto& line : Lines("wolf")) steps.push_back(line["step"]);
    EXPECT_EQ(steps, (std::vector<std::string>{"run", "took_place", "eat"}));
    EXPECT_TRUE(Lines("fences").empty());
}

// However the level ends, the camera comes to rest over the field: on the sheep behind its fence,
// or on the wolf that has taken its place.
TEST_F(AutoplayRunTest, ASheepLevelEndsWithTheFieldInTheMiddleOfTheScreen) {
    for (const auto mode : {vintrel::AutoplayInput::Mode::Perfect, vintrel::AutoplayInput::Mode::Fail}) {
        Play(8, mode);
        for (int i = 0; i < 240; ++i) m_world->Step();  // the wolf's run and the slow pan
        const auto* handler = m_world->FindObjectOfType<Tamprig::ProtectSheepLevelHandler>();
        const auto* camera = engine::Camera::GetMain(*m_world);
        ASSERT_TRUE(handler && handler->m_sheep && handler->m_wolf && camera);
        const bool lost = mode == vintrel::AutoplayInput::Mode::Fail;
        EXPECT_EQ(handler->m_sheep->GetObject().IsActiveSelf(), !lost);
        const engine::Component& centre = lost ? static_cast<const engine::Component&>(*handler->m_wolf) : *handler->m_sheep;
        const glm::vec3 on_screen = camera->WorldToViewportPoint(centre.GetTransform().GetPosition());
        EXPECT_NEAR(on_screen.x, 0.5f, 0.01f) << (lost ? "the wolf" : "the sheep");
        EXPECT_GT(on_screen.y, 0.0f);
        EXPECT_LT(on_screen.y, 1.0f);
    }
}

TEST_F(AutoplayRunTest, AnOilLevelSinksItsPocketAtEveryPileAndIsWonAndLost) {
    Play(54, vintrel::AutoplayInput::Mode::Perfect);
    EXPECT_EQ(Lines("level_type")[0]["type"], "DrillOil");
    const auto downs = Lines("oil_down");
    ASSERT_EQ(downs.size(), Lines("level_start")[0]["piles"].get<std::size_t>());
    for (std::size_t i = 0; i < downs.size(); ++i) EXPECT_EQ(downs[i]["pile"], "Pile" + std::to_string(i));
    EXPECT_EQ(downs[0]["reached"], false) << "the first pile strikes the surface above it";
    EXPECT_EQ(Lines("win_screen").size(), 1u);

    Play(54, vintrel::AutoplayInput::Mode::Fail);
    EXPECT_TRUE(Lines("oil_down").empty());
    EXPECT_EQ(Lines("lose_screen").size(), 1u);
}

TEST_F(AutoplayRunTest, ScrewLevelsFinishWithTheirViewAndOnlyTheDiamondBursts) {
    const std::tuple<int, const char*, std::size_t> cases[] = {{56, "DiamondDrill", 1}, {57, "Furniture", 0}};
    for (const auto& [level, type, explosions] : cases) {
        Play(level, vintrel::AutoplayInput::Mode::Perfect);
        EXPECT_EQ(Lines("level_type")[0]["type"], type);
        EXPECT_EQ(Lines("win_screen").size(), 1u) << type;
        ASSERT_EQ(Lines("explosion").size(), explosions) << type;
        if (explosions) {
            EXPECT_GT(Lines("explosion")[0]["fragments"].get<int>(), 1) << "the picture's fragments";
        }

        Play(level, vintrel::AutoplayInput::Mode::Fail);
        EXPECT_EQ(Lines("lose_screen").size(), 1u) << type;
        EXPECT_TRUE(Lines("explosion").empty()) << type;
    }
}

TEST_F(AutoplayRunTest, AMissingLevelPlaysItsReplacementUnderItsOwnNumber) {
    Play(60, vintrel::AutoplayInput::Mode::Perfect);
    const auto start = Lines("level_start");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]["level"], 60);
    EXPECT_EQ(start[0]["asset"], "Level35");
    EXPECT_EQ(Lines("analytics").front()["id"], "Level-60");
    EXPECT_EQ(engine::Prefs::Of(*m_world).GetInt("LAST_LEVEL", 0), 61);
}

}  // namespace level_run_test

namespace level_manager_tutorial_test {

using level_run_test::LevelRunTest;

// Once a tutorial pile is released the camera moves on: no hint stays behind at the pile.
TEST_F(LevelRunTest, TutorialHintsGoAwayWithTheRelease) {
    Start(0);
    ASSERT_NE(StepUntil("machine_arrived"), nullptr);
    const auto* tutorial = world->FindObjectOfType<Tamprig::TUTHandler>();
    ASSERT_NE(tutorial, nullptr);
    const engine::SceneObject* hold = tutorial->m_holdToDrillHolder.Get();
    const engine::SceneObject* release = tutorial->m_releaseToStopHolder.Get();
    ASSERT_TRUE(hold && release);
    EXPECT_TRUE(hold->IsActiveSelf());
    Hold();
    world.Step(90);  // past the fail marker, where the tutorial holds the pile
    EXPECT_TRUE(release->IsActiveSelf()) << "the tutorial says when to let go";
    world.Release();
    world.Step();
    ASSERT_EQ(Count("release"), 1);
    ASSERT_EQ(Count("lose"), 0);
    EXPECT_FALSE(hold->IsActiveSelf());
    EXPECT_FALSE(release->IsActiveSelf());
    ASSERT_NE(StepUntil("machine_arrived", 2), nullptr);
    EXPECT_TRUE(hold->IsActiveSelf()) << "the next pile brings its hint back";
}

}  // namespace level_manager_tutorial_test
