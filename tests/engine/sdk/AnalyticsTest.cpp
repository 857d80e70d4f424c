#include <gtest/gtest.h>

#include "engine/sdk/analytics/Analytics.h"
#include "engine/sdk/analytics/TraceAnalytics.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Analytics;
using vintrel::test::TestWorld;

TEST(Analytics, ProgressionEventsAreTracedWithStatusAndId) {
    TestWorld world;
    const std::pair<Analytics::ProgressionStatus, const char*> cases[] = {
        {Analytics::ProgressionStatus::Start, "start"},
        {Analytics::ProgressionStatus::Complete, "complete"},
        {Analytics::ProgressionStatus::Fail, "fail"},
    };
    for (const auto& [status, name] : cases) {
        SCOPED_TRACE(name);
        Analytics::Of(*world).AddProgressionEvent(status, "Level-3");
        const nlohmann::json& line = world->GetTrace().Lines().back();
        EXPECT_EQ(line["event"], "analytics");
        EXPECT_EQ(line["kind"], "progression");
        EXPECT_EQ(line["status"], name);
        EXPECT_EQ(line["id"], "Level-3");
    }
}

TEST(Analytics, DesignEventsCarryNoStatus) {
    TestWorld world;
    Analytics::Of(*world).AddDesignEvent("IAP_NO_ADS");
    const nlohmann::json& line = world->GetTrace().Lines().back();
    EXPECT_EQ(line["event"], "analytics");
    EXPECT_EQ(line["kind"], "design");
    EXPECT_EQ(line["id"], "IAP_NO_ADS");
    EXPECT_FALSE(line.contains("status"));
}

TEST(Analytics, RemoteValuesAreDefaultsUntilTheyArrive) {
    TestWorld world;
    Analytics& analytics = Analytics::Of(*world);
    EXPECT_FALSE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(analytics.GetRemoteConfigsStringValue("first_ad", "90"), "90");

    static_cast<engine::TraceAnalytics&>(analytics).SetRemoteConfigs({{"first_ad", "30"}});
    EXPECT_TRUE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(analytics.GetRemoteConfigsStringValue("first_ad", "90"), "30");
    EXPECT_EQ(analytics.GetRemoteConfigsStringValue("freq_ad", "75"), "75");
}

TEST(Analytics, OneServicePerWorldThatCanBeReplaced) {
    auto first_world = std::make_unique<TestWorld>();
    Analytics& first = Analytics::Of(**first_world);
    EXPECT_EQ(&Analytics::Of(**first_world), &first);
    EXPECT_FALSE(first.IsInitialized());
    first.Initialize();
    first.Initialize();
    EXPECT_TRUE(first.IsInitialized());

    Analytics& replaced = Analytics::Install(**first_world, std::make_unique<engine::TraceAnalytics>(**first_world));
    EXPECT_EQ(&Analytics::Of(**first_world), &replaced);
    EXPECT_FALSE(replaced.IsInitialized());
    EXPECT_THROW(Analytics::Install(**first_world, nullptr), std::invalid_argument);
    first_world.reset();

    TestWorld world;
    EXPECT_FALSE(Analytics::Of(*world).IsInitialized());
}

}  // namespace
