#include <gtest/gtest.h>

#include "app/AdOptions.h"
#include "app/CommandLine.h"
#include "tests/support/RunCommand.h"

namespace ads_test {
namespace {

using engine::ads::AdFormat;
using engine::ads::ReportOrder;
using engine::ads::ViewerMode;
using vintrel::AdOptions;
using vintrel::CommandLine;

// The advert options of a command line; the program's name goes in front of `args`.
AdOptions Parsed(std::vector<std::string> args) {
    args.insert(args.begin(), "vintrel");
    const auto parsed = CommandLine::Parse(args);
    if (!parsed.options) {
        ADD_FAILURE() << parsed.error;
        return {};
    }
    return parsed.options->ads;
}

TEST(AdOptionsTest, ReadsItsOptionsInBothFormsBesideTheOthers) {
    const auto parsed = CommandLine::Parse({"vintrel", "--headless", "--ads", "close", "--ad-latency=1.5", "--level", "7",
                                            "--ad-report-order", "late", "--ad-start-latency", "0"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_TRUE(parsed.options->headless);
    EXPECT_EQ(parsed.options->level, 7);
    const auto settings = parsed.options->ads.Settings(true);
    EXPECT_EQ(settings.viewer, ViewerMode::Close);
    EXPECT_EQ(settings.load_latency, 1.5);
    EXPECT_EQ(settings.init_latency, 0.0);
    EXPECT_EQ(settings.report_order, ReportOrder::Late);
    EXPECT_TRUE(settings.lockstep);
}

TEST(AdOptionsTest, NoFillEmptiesRewardedAndInterstitialOnly) {
    const auto settings = Parsed({"--ads", "nofill"}).Settings(true);
    EXPECT_EQ(settings.fill_rate[static_cast<int>(AdFormat::Rewarded)], 0.0);
    EXPECT_EQ(settings.fill_rate[static_cast<int>(AdFormat::Interstitial)], 0.0);
    EXPECT_EQ(settings.fill_rate[static_cast<int>(AdFormat::Banner)], 1.0);
    EXPECT_EQ(settings.fill_rate[static_cast<int>(AdFormat::AppOpen)], 1.0);
}

TEST(AdOptionsTest, FillRateAppliesToEveryFormatAndLateTakesItsDelay) {
    const auto settings = Parsed({"--ad-fill", "0.25", "--ad-report-order=late:0.05"}).Settings(true);
    for (double rate : settings.fill_rate) EXPECT_EQ(rate, 0.25);
    EXPECT_EQ(settings.report_order, ReportOrder::Late);
    EXPECT_EQ(settings.late_report_delay, 0.05);
    // nofill still empties the videos whatever the rate.
    const auto nofill = Parsed({"--ad-fill", "0.5", "--ads", "nofill"}).Settings(true);
    EXPECT_EQ(nofill.fill_rate[static_cast<int>(AdFormat::Rewarded)], 0.0);
    EXPECT_EQ(nofill.fill_rate[static_cast<int>(AdFormat::Banner)], 0.5);
}

TEST(AdOptionsTest, WindowWaitsForTheCloseButtonAndHeadlessWatches) {
    const AdOptions none = Parsed({});
    EXPECT_EQ(none.Settings(false).viewer, ViewerMode::Manual);
    EXPECT_FALSE(none.Settings(false).lockstep);
    EXPECT_EQ(none.Settings(true).viewer, ViewerMode::Watch);
}

TEST(AdOptionsTest, BadValuesAreNamed) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--ads", "sometimes"}, "--ads: expected watch, close, fail, nofill or manual, got 'sometimes'"},
        {{"--ad-latency", "-1"}, "--ad-latency: expected seconds from 0 to 86400, got '-1'"},
        {{"--ad-latency=2s"}, "--ad-latency: expected seconds from 0 to 86400, got '2s'"},
        {{"--ad-latency", "1e300"}, "--ad-latency: expected seconds from 0 to 86400, got '1e300'"},
        {{"--ad-start-latency", "soon"}, "--ad-start-latency: expected seconds from 0 to 86400, got 'soon'"},
        {{"--ad-report-order", "random"},
         "--ad-report-order: expected reward-close, close-reward, twice, late or late:S, got 'random'"},
        {{"--ad-report-order", "late:-1"},
         "--ad-report-order: expected late:S with S the seconds (>= 0) from the close to the reward, got 'late:-1'"},
        {{"--ad-fill", "1.5"}, "--ad-fill: expected a fill rate from 0 to 1, got '1.5'"},
        {{"--ad-fill", "most"}, "--ad-fill: expected a fill rate from 0 to 1, got 'most'"},
        {{"--headless", "--ads"}, "--ads: needs a value"},
    };
    for (auto [args, message] : cases) {
        args.insert(args.begin(), "vintrel");
        const auto parsed = CommandLine::Parse(args);
        EXPECT_FALSE(parsed.options.has_value()) << message;
        EXPECT_EQ(parsed.exit_status, 2);
        EXPECT_EQ(parsed.error, message);
    }
}

TEST(AdOptionsTest, RunnerExitsWithUsageStatusOnABadValue) {
    const auto result = vintrel::test::RunCommand(std::string(VINTREL_BINARY) + " --headless --frames 1 --ads maybe");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.out.find("--ads: expected watch, close, fail, nofill or manual, got 'maybe'"), std::string::npos)
        << result.out;
}

}  // namespace
}  // namespace ads_test
