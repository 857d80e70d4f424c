#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/net/Web.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/analytics/Analytics.h"
#include "src/ads/IAPManager.h"
#include "src/ads/VaskAdsHandler.h"
#include "src/app/GameLoader.h"
#include "src/app/theLocalizer.h"
#include "src/crosspromo/CrossPromoSettings.h"
#include "src/crosspromo/VaskCrossPromotionHandler.h"
#include "src/persistence/UserStorage.h"
#include "src/ui/UIHandler.h"
#include "src/ui/UIVaskRatePopup.h"
#include "tests/support/TestWorld.h"

using vintrel::test::TestWorld;

namespace {

// Counts every Initialize call, so a second start of the SDK shows.
class CountingAnalytics : public engine::Analytics {
public:
    explicit CountingAnalytics(int& calls) : m_calls(calls) {}
    void Initialize() override { ++m_calls; }
    bool IsInitialized() const override { return m_calls > 0; }
    void AddProgressionEvent(ProgressionStatus, std::string_view) override {}
    void AddDesignEvent(std::string_view) override {}
    bool IsRemoteConfigsReady() const override { return false; }
    std::string GetRemoteConfigsStringValue(std::string_view, std::string_view fallback) const override {
        return std::string(fallback);
    }

private:
    int& m_calls;
};

const std::vector<std::string> STEPS = {"frame_rate",        "log_off", "current_loader", "sound_switches",
                                        "text_tables",       "social",  "analytics",      "cross_promotion",
                                        "text_tables_again", "adverts", "purchases",      "ui_root"};

class GameLoaderTest : public ::testing::Test {
protected:
    TestWorld world{VINTREL_ASSETS};
    int analytics_calls = 0;

    void SetUp() override { engine::Analytics::Install(*world, std::make_unique<CountingAnalytics>(analytics_calls)); }

    GameLoader& AddLoader() {
        engine::SceneObject* prefab = engine::Resources::Of(*world).LoadPrefab("Prefabs/GameLoader").ValueOr(nullptr);
        EXPECT_NE(prefab, nullptr);
        return *world->Instantiate(*prefab).GetComponent<GameLoader>();
    }

    /// Whether each run of the cross-promotion step said it had nothing to do.
    std::vector<bool> CrossPromotionSkipped() {
        std::vector<bool> skipped;
        for (const auto& line : world->GetTrace().Lines())
            if (line["event"] == "loader_step" && line["name"] == "cross_promotion")
                skipped.push_back(line.value("skipped", false));
        return skipped;
    }

    std::vector<std::string> StepNames() {
        std::vector<std::string> names;
        for (const auto& line : world->GetTrace().Lines())
            if (line["event"] == "loader_step") names.push_back(line["name"].get<std::string>());
        return names;
    }

    template <class T>
    std::size_t Count() {
        return world->FindObjectsOfType<T>(true).size();
    }
};

TEST_F(GameLoaderTest, RunsItsTwelveStepsInOrderAndBringsUpEveryService) {
    world->GetLog().SetEnabled(true);
    GameLoader& loader = AddLoader();
    EXPECT_EQ(StepNames(), STEPS);
    // Only the cross-promotion step says it did nothing: the shipped settings name no host.
    for (const auto& line : world->GetTrace().Lines()) {
        if (line["event"] != "loader_step") continue;
        EXPECT_EQ(line.contains("skipped"), line["name"] == "cross_promotion") << line;
    }
    EXPECT_NE(Vask::VaskCrossPromotionHandler::Instance(), nullptr);
    EXPECT_EQ(engine::net::Web::Of(*world).RequestCount(), 0u);
    EXPECT_EQ(world->GetTime().TargetFrameRate(), 60);
    EXPECT_FALSE(engine::Input::Of(*world).IsMultiTouchEnabled());
    EXPECT_FALSE(world->GetLog().IsEnabled());
    EXPECT_EQ(analytics_calls, 1);
    EXPECT_NE(UIHandler::I(), nullptr);
    EXPECT_NE(theLocalizer::I, nullptr);
    EXPECT_EQ(Count<VaskAdsHandler>(), 1u);
    EXPECT_EQ(Count<IAPAssets::IAPManager>(), 1u);
    EXPECT_EQ(Count<Vask::UserStorage>(), 1u);
    ASSERT_NE(loader.m_gameIcon, nullptr);
    EXPECT_EQ(Vask::VaskGameLoader::GameIcon(), loader.m_gameIcon);
}

TEST_F(GameLoaderTest, ASecondLoaderInAnotherSceneCreatesNothingTwice) {
    AddLoader();
    world.Step(3);
    // The logo scene holds a loader of its own.
    ASSERT_TRUE(engine::SceneManager::Of(*world).LoadScene("LogoScene"));
    world.Step();
    EXPECT_EQ(StepNames().size(), 2 * STEPS.size());
    EXPECT_EQ(analytics_calls, 1);
    EXPECT_EQ(Count<UIHandler>(), 1u);
    EXPECT_EQ(Count<IAPAssets::IAPManager>(), 1u);
    EXPECT_EQ(Count<VaskAdsHandler>(), 1u);
    EXPECT_EQ(Count<Vask::UserStorage>(), 1u);
    EXPECT_EQ(Count<theLocalizer>(), 1u);
    // The newest loader answers for the icon.
    const std::vector<GameLoader*> loaders = world->FindObjectsOfType<GameLoader>();
    ASSERT_EQ(loaders.size(), 2u);
    EXPECT_NE(Vask::VaskGameLoader::_i.Get(), nullptr);
    EXPECT_EQ(Vask::VaskGameLoader::_i->GetObject().GetScene(), &world->GetPersistentScene());
}

TEST_F(GameLoaderTest, WithACatalogueHostTheFirstLoaderStartsTheCrossPromotionDownloadOnce) {
    ASSERT_FALSE(Vask::CrossPromoSettings::SetFolderUrl(*world, "http://127.0.0.1:9/promo"));
    AddLoader();
    world.Step();
    EXPECT_GE(engine::net::Web::Of(*world).RequestCount(), 1u) << "the catalogue was asked for";
    AddLoader();
    EXPECT_EQ(CrossPromotionSkipped(), (std::vector<bool>{false, true}));
    EXPECT_EQ(Count<Vask::VaskCrossPromotionHandler>(), 1u);
}

TEST_F(GameLoaderTest, WithoutTemplatesItSkipsTheUIRootAndThePurchaseObject) {
    engine::SceneObject& object = world->CreateObject("BareLoader");
    object.AddComponent<GameLoader>();
    EXPECT_EQ(StepNames(), STEPS);
    EXPECT_EQ(UIHandler::I(), nullptr);
    EXPECT_EQ(Count<IAPAssets::IAPManager>(), 0u);
    EXPECT_EQ(Vask::VaskGameLoader::GameIcon(), nullptr);
}

TEST_F(GameLoaderTest, TheIconGoesWithTheLoader) {
    EXPECT_EQ(Vask::VaskGameLoader::GameIcon(), nullptr);
    GameLoader& loader = AddLoader();
    EXPECT_NE(Vask::VaskGameLoader::GameIcon(), nullptr);
    world->Destroy(loader.GetObject());
    world.Step();
    EXPECT_EQ(Vask::VaskGameLoader::GameIcon(), nullptr);
}

TEST_F(GameLoaderTest, TheRatePopupShowsTheLoadersIcon) {
    GameLoader& loader = AddLoader();
    // Another picture than the template's, so the popup shows which one it took.
    loader.m_gameIcon = engine::Resources::Of(*world).LoadSprite("Textures/ui_star").ValueOr(nullptr);
    ASSERT_NE(loader.m_gameIcon, nullptr);
    world.Step();
    // The popup opens at the fifth request.
    for (int request = 1; request < UIVaskRatePopup::REQUESTS_PER_STAGE; ++request) UIVaskRatePopup::ShowRatePopup();
    ASSERT_TRUE(UIVaskRatePopup::ShowRatePopup());
    world.Step(2);
    UIVaskRatePopup* popup = UIVaskRatePopup::_i.Get();
    ASSERT_NE(popup, nullptr);
    for (const auto& image : {popup->m_gamIcon, popup->m_gamIconRate}) {
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetSprite(), Vask::VaskGameLoader::GameIcon());
    }
}

}  // namespace
