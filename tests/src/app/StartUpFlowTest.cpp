#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/GameWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "src/app/FadeOutScreen.h"
#include "src/app/LoadingGame.h"
#include "src/app/SplashGoneDetector.h"
#include "src/app/VaskFirstLoader.h"
#include "src/app/VaskPlatform.h"
#include "src/audio/VaskMusicSave.h"
#include "tests/support/TestWorld.h"

using vintrel::test::TestWorld;

namespace {

int LoadsOf(engine::World& world, const std::string& scene) {
    int loads = 0;
    for (const auto& line : world.GetTrace().Lines()) loads += line["event"] == "scene_load" && line["name"] == scene;
    return loads;
}

std::vector<std::string> SceneNames(engine::World& world) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < world.GetSceneCount(); ++i) names.push_back(world.GetScene(i).GetName());
    return names;
}

// ---- fader ------------------------------------------------------------------------------

class FadeOutScreenTest : public ::testing::Test {
protected:
    TestWorld world;
    FadeOutScreen* fader = nullptr;

    void SetUp() override {
        ASSERT_TRUE(engine::SceneManager::Of(*world).LoadScene("FadeTestA"));
        fader = FadeOutScreen::Instance();
        ASSERT_NE(fader, nullptr);
    }

    /// Steps until the active scene is `name`; the fader's alpha at the frame it came in.
    float StepUntilActive(const std::string& name, int& frames) {
        for (frames = 0; frames < 300 && world->GetActiveScene().GetName() != name; ++frames) world.Step();
        return fader->m_fAlpha;
    }
};

TEST_F(FadeOutScreenTest, StartsClearAndAnEmptySceneStartsNothing) {
    EXPECT_FLOAT_EQ(fader->m_fAlpha, 0.0f);
    EXPECT_TRUE(fader->IsDir(-1));
    EXPECT_FLOAT_EQ(fader->LoadScene("", 2.0f), 0.0f);
    EXPECT_EQ(fader->m_async, nullptr);
    world.Step(5);
    EXPECT_EQ(world->GetActiveScene().GetName(), "FadeTestA");
}

TEST_F(FadeOutScreenTest, BeginFadeGivesTheFadesDuration) {
    EXPECT_FLOAT_EQ(fader->BeginFade(1, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(fader->BeginFade(-1, 2.0f), 0.25f);
    EXPECT_TRUE(fader->IsDir(-1));
}

TEST_F(FadeOutScreenTest, LoadSceneSwitchesOnlyOnceTheScreenIsBlackAndStaysBlack) {
    EXPECT_FLOAT_EQ(fader->LoadScene("FadeTestB", 2.0f), 0.5f);
    int frames = 0;
    const float alpha = StepUntilActive("FadeTestB", frames);
    EXPECT_GE(alpha, 0.999f);
    // Half a second of fading at 60 frames a second, after the frame that readies the load.
    EXPECT_GE(frames, 30);
    EXPECT_EQ(SceneNames(*world), std::vector<std::string>{"FadeTestB"});
    world.Step(30);
    EXPECT_TRUE(fader->IsFinished(1));
    EXPECT_FLOAT_EQ(fader->BeginFade(-1, 1.0f), 0.5f);
    world.Step(31);
    EXPECT_TRUE(fader->IsFinished(-1));
}

TEST_F(FadeOutScreenTest, LoadSceneAsyncTurnsBlackBeforeTheLoadStarts) {
    fader->LoadSceneAsync("FadeTestB", 1.0f);
    world.Step(20);
    EXPECT_EQ(fader->m_async, nullptr);
    EXPECT_EQ(world->GetActiveScene().GetName(), "FadeTestA");
    int frames = 0;
    EXPECT_GE(StepUntilActive("FadeTestB", frames), 0.999f);
}

TEST_F(FadeOutScreenTest, AMissingSceneLeavesEverythingAsItWas) {
    fader->LoadScene("NoSuchScene", 2.0f);
    world.Step(60);
    EXPECT_EQ(world->GetActiveScene().GetName(), "FadeTestA");
    EXPECT_TRUE(fader->m_async->IsDone());
    EXPECT_FALSE(fader->m_async->Error().empty());
}

// ---- platform marker --------------------------------------------------------------------

TEST(VaskPlatformTest, OnlyObjectsOfAnotherPlatformGoOff) {
    struct Case {
        VaskPlatform::OS os;
        bool active;
    };
    for (const Case c :
         {Case{VaskPlatform::OS::Invalid, true}, Case{VaskPlatform::OS::Android, true}, Case{VaskPlatform::OS::iOS, false}}) {
        TestWorld world;
        engine::SceneObject& object = world->CreateObject("Marked");
        object.SetActive(false);
        object.AddComponent<VaskPlatform>().m_osType = c.os;
        object.SetActive(true);
        EXPECT_EQ(object.IsActiveSelf(), c.active) << static_cast<int>(c.os);
    }
}

// ---- splash detector --------------------------------------------------------------------

// A screen of one colour.
class FilledRenderer : public engine::Renderer {
public:
    explicit FilledRenderer(std::uint8_t red) : m_red(red) {}
    void DrawFrame(const engine::RenderFrame&) override {}
    void DrawScreenTexture(const engine::Texture&, const glm::vec4&) override {}
    void Present() override {}
    engine::Bitmap ReadPixels(int, int, int width, int height) override {
        engine::Bitmap bitmap(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bitmap.Pixel(x, y)[0] = m_red;
        return bitmap;
    }

private:
    std::uint8_t m_red;
};

TEST(SplashGoneDetectorTest, FiresAtTheEndOfTheFirstFrameWithFullRedAtTheBottomCentre) {
    struct Case {
        std::uint8_t red;
        int calls_after_one_frame;
        int calls_after_ten;
    };
    for (const Case c : {Case{255, 1, 1}, Case{254, 0, 0}}) {
        engine::GameWorld::Settings settings;
        settings.renderer = std::make_unique<FilledRenderer>(c.red);
        engine::GameWorld world(std::move(settings));
        int calls = 0;
        world.CreateObject("Splash").AddComponent<Vask::SplashGoneDetector>().onSplashScreenHidden = [&] { ++calls; };
        world.Step();
        EXPECT_EQ(calls, c.calls_after_one_frame) << int(c.red);
        world.Step(9);
        EXPECT_EQ(calls, c.calls_after_ten) << int(c.red);
    }
}

// ---- the loaders of the start-up scenes -------------------------------------------------

TEST(VaskFirstLoaderTest, AddsTheLoadingSceneOnTopAfterTwoFramesAndSilencesTheLog) {
    TestWorld world{VINTREL_ASSETS};
    world->CreateObject("First").AddComponent<Vask::VaskFirstLoader>();
    EXPECT_FALSE(world->GetLog().IsEnabled());
    world.Step(2);
    EXPECT_EQ(world->GetSceneCount(), 1u);
    for (int frame = 0; frame < 10 && world->GetSceneCount() == 1; ++frame) world.Step();
    const std::vector<std::string> names = SceneNames(*world);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], "LoadingScene");
    // Added: the first scene stays the active one.
    EXPECT_NE(world->GetActiveScene().GetName(), "LoadingScene");
}

TEST(DorvaneLogoTest, TheLogoScenePlaysItsJingleOnlyWithSoundOn) {
    for (const bool sound_on : {true, false}) {
        SCOPED_TRACE(sound_on);
        TestWorld world{VINTREL_ASSETS};
        engine::Prefs::Of(*world).SetInt(Vask::VaskMusicSave::SOUND_ON, sound_on ? 1 : 0);
        ASSERT_TRUE(engine::SceneManager::Of(*world).LoadScene("LogoScene"));
        world.Step();
        const engine::SceneObject* jingle = world->GetActiveScene().FindRoot("Jingle");
        ASSERT_NE(jingle, nullptr);
        const auto* source = jingle->GetComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        ASSERT_NE(source->GetClip(), nullptr);
        EXPECT_EQ(source->IsPlaying(), sound_on);
    }
}

TEST(LoadingGameTest, LetsTheInGameSceneInOnceReadAndThenRefusesToLoadAgain) {
    TestWorld world{VINTREL_ASSETS};
    EXPECT_FALSE(LoadingGame::IsGameLoaded());
    world->CreateObject("Loading").AddComponent<LoadingGame>();
    for (int frame = 0; frame < 10 && world->GetActiveScene().GetName() != "IngameScene"; ++frame) world.Step();
    EXPECT_EQ(SceneNames(*world), std::vector<std::string>{"IngameScene"});
    EXPECT_TRUE(LoadingGame::IsGameLoaded());
    EXPECT_FALSE(LoadingGame::CheckLoadGame());
}

TEST(LoadingGameTest, TakesOverTheLoadStartedUnderTheLogoAndLetsTheGameInOnceWithoutWaitingForBlack) {
    TestWorld world{VINTREL_ASSETS};
    ASSERT_TRUE(engine::SceneManager::Of(*world).LoadScene("LogoScene"));
    int frames = 0;
    for (; frames < 120 && world->GetActiveScene().GetName() != "IngameScene"; ++frames) world.Step();
    EXPECT_EQ(SceneNames(*world), std::vector<std::string>{"IngameScene"});
    // The fader alone would hold the switch for half a second of fading to black.
    EXPECT_LT(frames, 30);
    const FadeOutScreen* fader = world->FindObjectOfType<FadeOutScreen>();
    ASSERT_NE(fader, nullptr);
    EXPECT_LT(fader->m_fAlpha, 0.999f);
    world.Step(60);
    EXPECT_EQ(LoadsOf(*world, "IngameScene"), 1) << "the fader's load was the one let in";
    EXPECT_EQ(LoadsOf(*world, "LoadingScene"), 1);
}

TEST(LoadingGameTest, WaitsForTheAdvertNetworkToBeReadyButAtMostASecond) {
    struct Case {
        double init_latency;
        bool ready_at_switch;
    };
    for (const Case c : {Case{0.25, true}, Case{30.0, false}}) {
        SCOPED_TRACE(c.init_latency);
        TestWorld world{VINTREL_ASSETS};
        engine::ads::AdNetwork& network = engine::ads::AdNetwork::Install(*world, {.init_latency = c.init_latency});
        network.Initialize({});
        world->CreateObject("Loading").AddComponent<LoadingGame>();
        int frames = 0;
        for (; frames < 200 && world->GetActiveScene().GetName() != "IngameScene"; ++frames) world.Step();
        ASSERT_EQ(world->GetActiveScene().GetName(), "IngameScene");
        EXPECT_EQ(network.IsInitialized(), c.ready_at_switch);
        // The scene itself is ready after two frames; 0.25 s is 15 frames, the cap 60.
        EXPECT_GE(frames, c.ready_at_switch ? 15 : 60);
        EXPECT_LE(frames, c.ready_at_switch ? 20 : 63);
        EXPECT_TRUE(LoadingGame::IsGameLoaded());
    }
}

TEST(LoadingGameTest, CheckLoadGameGoesBackToTheLoadingSceneBeforeTheGameIsLoaded) {
    TestWorld world{VINTREL_ASSETS};
    EXPECT_TRUE(LoadingGame::CheckLoadGame());
    EXPECT_EQ(world->GetActiveScene().GetName(), "LoadingScene");
}

}  // namespace
