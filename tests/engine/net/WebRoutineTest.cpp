#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/net/NullWeb.h"
#include "engine/net/Web.h"
#include "engine/net/curl/CurlWeb.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestWorld.h"

using engine::net::WebRequest;
using engine::net::WebResult;
using vintrel::test::HttpFixture;
using vintrel::test::LoopbackHttpServer;

namespace {

/// Fetches one URL in a routine and keeps what it read when the wait ended.
class Fetcher : public engine::Component {
public:
    std::optional<std::string> text;
    WebResult result = WebResult::InProgress;
    std::int64_t resumedFrame = -1;

    engine::Routine Fetch(std::string url) {
        auto request = engine::net::Web::Of(GetWorld()).Get({.url = std::move(url)});
        co_await request;
        result = request->GetResult();
        text = std::string(request->Text());
        resumedFrame = GetWorld().GetTime().FrameCount();
    }
};

class WebRoutineTest : public ::testing::Test {
protected:
    vintrel::test::TestWorld world;
    LoopbackHttpServer server;
    Fetcher& fetcher = world->CreateObject("Fetcher").AddComponent<Fetcher>();

    bool StepUntil(const std::function<bool()>& done) {
        return LoopbackHttpServer::Await(done, [&] { world.Step(); });
    }
};

TEST_F(WebRoutineTest, ARoutineResumesOnTheFrameLoopWithTheAnswer) {
    engine::net::Web::Install(*world, std::make_unique<engine::net::CurlWeb>());
    server.Serve("/json/", HttpFixture::Held(R"({"countryCode":"DE"})"));
    fetcher.StartRoutine(fetcher.Fetch(server.Url("/json/?fields=8194")));
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1; }));
    world.Step(3);
    EXPECT_FALSE(fetcher.text.has_value());  // still waiting: frames go on meanwhile
    server.ReleaseHeld();
    ASSERT_TRUE(StepUntil([&] { return fetcher.text.has_value(); }));
    EXPECT_EQ(fetcher.result, WebResult::Success);
    EXPECT_EQ(*fetcher.text, R"({"countryCode":"DE"})");
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/json/?fields=8194"});
}

TEST_F(WebRoutineTest, DestroyingTheOwnerCancelsItsRequest) {
    engine::net::Web::Install(*world, std::make_unique<engine::net::CurlWeb>());
    server.Serve("/slow", HttpFixture::Slow(60));
    fetcher.StartRoutine(fetcher.Fetch(server.Url("/slow")));
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1; }));
    world->Destroy(fetcher.GetObject());
    world.Step();
    EXPECT_EQ(world->GetRoutines().Count(), 0u);
    EXPECT_TRUE(LoopbackHttpServer::Await([&] { return server.ClosedByClient() == 1; }));
}

TEST_F(WebRoutineTest, TheNullServiceIsTheDefaultAndAnswersAtOnceAsOffline) {
    fetcher.StartRoutine(fetcher.Fetch(server.Url("/json/")));
    world.Step();
    ASSERT_TRUE(fetcher.text.has_value());
    EXPECT_EQ(fetcher.result, WebResult::ConnectionError);
    EXPECT_EQ(*fetcher.text, "");
    EXPECT_EQ(fetcher.resumedFrame, 0);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(engine::net::Web::Of(*world).RequestCount(), 1u);
}

TEST(WebSettings, OutOfRangeValuesAreBroughtIntoRange) {
    const WebRequest::Settings low =
        engine::net::Web::Clamped({.url = {}, .timeout = -1, .connectTimeout = -1, .maxBytes = 0, .maxRedirects = -3});
    EXPECT_DOUBLE_EQ(low.timeout, 0.05);
    EXPECT_DOUBLE_EQ(low.connectTimeout, 0.05);
    EXPECT_EQ(low.maxBytes, 1u);
    EXPECT_EQ(low.maxRedirects, 0);
    const WebRequest::Settings high =
        engine::net::Web::Clamped({.url = {}, .timeout = 1e9, .connectTimeout = 1e9, .maxBytes = SIZE_MAX, .maxRedirects = 1000});
    EXPECT_DOUBLE_EQ(high.timeout, 600);
    EXPECT_DOUBLE_EQ(high.connectTimeout, 600);
    EXPECT_EQ(high.maxBytes, 256u * 1024 * 1024);
    EXPECT_EQ(high.maxRedirects, 20);
    // A connect time-out longer than the whole transfer's is cut to it.
    EXPECT_DOUBLE_EQ(engine::net::Web::Clamped({.url = {}, .timeout = 2, .connectTimeout = 5}).connectTimeout, 2);
}

}  // namespace
