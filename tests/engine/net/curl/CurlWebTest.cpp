#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/NullWeb.h"
#include "engine/net/Web.h"
#include "engine/net/curl/CurlWeb.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackTlsServer.h"
#include "tests/support/TestWorld.h"

using engine::net::CurlWeb;
using engine::net::WebRequest;
using engine::net::WebResult;
using vintrel::test::HttpFixture;
using vintrel::test::LoopbackHttpServer;

namespace {

constexpr std::size_t MIB = 1024 * 1024;

/// Waits (real time, bounded) for a request carried by the workers.
bool AwaitDone(const std::shared_ptr<WebRequest>& request) {
    return LoopbackHttpServer::Await([&] { return request->IsDone(); });
}

class CurlWebTest : public ::testing::Test {
protected:
    vintrel::test::TestWorld world;
    LoopbackHttpServer server;
    engine::net::Web& web = engine::net::Web::Install(*world, std::make_unique<CurlWeb>());

    std::shared_ptr<WebRequest> Fetch(WebRequest::Settings settings) {
        const std::string url = settings.url;
        auto request = web.Get(std::move(settings));
        EXPECT_TRUE(AwaitDone(request)) << url;
        return request;
    }
};

struct FixtureCase {
    const char* name;
    HttpFixture fixture;
    WebRequest::Settings settings;  // url: the path served
    WebResult result;
    long code;
    std::string text;  // the body kept, when any
};

TEST_F(CurlWebTest, FixturesEndAsTheyShould) {
    const std::string huge_text(MIB, 'x');
    const std::vector<FixtureCase> cases = {
        {"json",
         HttpFixture::Json(R"({"countryCode":"DE"})"),
         {.url = "/ok"},
         WebResult::Success,
         200,
         R"({"countryCode":"DE"})"},
        {"not found", HttpFixture::NotFound(), {.url = "/missing"}, WebResult::HttpError, 404, "not found"},
        {"server error",
         HttpFixture::ServerError(R"({"countryCode":"CN"})"),
         {.url = "/error"},
         WebResult::HttpError,
         500,
         R"({"countryCode":"CN"})"},
        {"truncated", HttpFixture::Truncated(R"({"countryCode":")", 4096), {.url = "/truncated"}, WebResult::Truncated, 200, ""},
        {"at the limit", HttpFixture::Huge(MIB, true), {.url = "/limit", .maxBytes = MIB}, WebResult::Success, 200, huge_text},
        {"at the limit, unannounced",
         HttpFixture::Huge(MIB, false),
         {.url = "/limit-stream", .maxBytes = MIB},
         WebResult::Success,
         200,
         huge_text},
        {"one byte over, announced",
         HttpFixture::Huge(MIB + 1, true),
         {.url = "/over", .maxBytes = MIB},
         WebResult::TooLarge,
         200,
         ""},
        {"huge, unannounced",
         HttpFixture::Huge(64 * MIB, false),
         {.url = "/huge-stream", .maxBytes = MIB},
         WebResult::TooLarge,
         200,
         ""},
        {"slow, in time", HttpFixture::Slow(0.2, "{}"), {.url = "/slow-ok", .timeout = 30}, WebResult::Success, 200, "{}"},
        {"slow, past the time-out", HttpFixture::Slow(60), {.url = "/slow", .timeout = 0.3}, WebResult::TimedOut, 0, ""},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.Serve(c.settings.url, c.fixture);
        WebRequest::Settings settings = c.settings;
        settings.url = server.Url(c.settings.url);
        const auto request = Fetch(settings);
        EXPECT_EQ(request->GetResult(), c.result) << request->Error();
        EXPECT_EQ(request->ResponseCode(), c.code);
        EXPECT_EQ(request->Text(), c.text);
        EXPECT_EQ(request->Error().empty(), c.result == WebResult::Success) << request->Error();
        if (!request->Error().empty()) {
            EXPECT_NE(request->Error().find(settings.url), std::string::npos) << request->Error();
        }
    }
}

TEST_F(CurlWebTest, BytesComeAsSentIncludingZeros) {
    const HttpFixture garbage = HttpFixture::Garbage();
    server.Serve("/garbage", garbage);
    const auto request = Fetch({.url = server.Url("/garbage")});
    ASSERT_EQ(request->GetResult(), WebResult::Success);
    const std::string bytes(reinterpret_cast<const char*>(request->Bytes().data()), request->Bytes().size());
    EXPECT_EQ(bytes, garbage.body);
    EXPECT_EQ(request->Text().size(), garbage.body.size());
}

TEST_F(CurlWebTest, RedirectsAreFollowedUpToTheLimitAndOnlyToHttp) {
    server.Serve("/ok", HttpFixture::Json("{}"));
    server.Serve("/r1", HttpFixture::Redirect("/ok"));
    server.Serve("/r2", HttpFixture::Redirect("/r1"));
    server.Serve("/r3", HttpFixture::Redirect(server.Url("/r2")));
    server.Serve("/loop", HttpFixture::Redirect("/loop"));
    server.Serve("/to-file", HttpFixture::Redirect("file:///etc/passwd"));
    server.Serve("/to-ftp", HttpFixture::Redirect("ftp://127.0.0.1/x"));

    EXPECT_EQ(Fetch({.url = server.Url("/r3"), .maxRedirects = 3})->GetResult(), WebResult::Success);
    EXPECT_EQ(Fetch({.url = server.Url("/r3"), .maxRedirects = 2})->GetResult(), WebResult::TooManyRedirects);
    EXPECT_EQ(Fetch({.url = server.Url("/r1"), .maxRedirects = 0})->GetResult(), WebResult::TooManyRedirects);
    EXPECT_EQ(Fetch({.url = server.Url("/loop")})->GetResult(), WebResult::TooManyRedirects);
    for (const char* path : {"/to-file", "/to-ftp"}) {
        const auto request = Fetch({.url = server.Url(path)});
        EXPECT_EQ(request->GetResult(), WebResult::ConnectionError) << path;
        EXPECT_TRUE(request->Text().empty());
    }
}

TEST_F(CurlWebTest, AnUnreachableHostIsAConnectionError) {
    const auto request = Fetch({.url = "http://" + LoopbackHttpServer::UnreachableHost() + "/json/"});
    EXPECT_EQ(request->GetResult(), WebResult::ConnectionError);
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_FALSE(request->Error().empty());
}

TEST(CurlWebTls, HttpsIsVerifiedByDefaultAndReadOnlyWhenTurnedOff) {
    vintrel::test::LoopbackTlsServer server(R"({"countryCode":"DE"})");
    CurlWeb web;

    const auto checked = web.Get({.url = server.Url("/json/")});
    ASSERT_TRUE(AwaitDone(checked));
    EXPECT_TRUE(checked->GetSettings().verifyTls);
    EXPECT_EQ(checked->GetResult(), WebResult::ConnectionError) << checked->Error();
    EXPECT_TRUE(checked->Text().empty());
    EXPECT_TRUE(LoopbackHttpServer::Await([&] { return server.FailedHandshakes() == 1; }));
    EXPECT_EQ(server.Answered(), 0u);

    // The same server is read once the check is off: the refusal above was the certificate's.
    const auto unchecked = web.Get({.url = server.Url("/json/"), .verifyTls = false});
    ASSERT_TRUE(AwaitDone(unchecked));
    EXPECT_EQ(unchecked->GetResult(), WebResult::Success) << unchecked->Error();
    EXPECT_EQ(unchecked->Text(), R"({"countryCode":"DE"})");
    EXPECT_EQ(server.Answered(), 1u);
}

TEST_F(CurlWebTest, RefusedUrlsNeverLeave) {
    for (const std::string url : {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "javascript:alert(1)", "http://127.0.0.1/a b",
                                  "http://127.0.0.1/\n", "-http://x"}) {
        const auto request = web.Get({.url = url});
        EXPECT_TRUE(request->IsDone()) << url;
        EXPECT_EQ(request->GetResult(), WebResult::Refused) << url;
        EXPECT_FALSE(request->Error().empty());
    }
    EXPECT_EQ(web.RequestCount(), 0u);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(CurlWebTest, ResultsReadEmptyUntilDone) {
    server.Serve("/slow", HttpFixture::Slow(60));
    const auto request = web.Get({.url = server.Url("/slow")});
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->GetResult(), WebResult::InProgress);
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_TRUE(request->Text().empty());
    EXPECT_TRUE(request->Error().empty());
}

// ---- cancellation -------------------------------------------------------------------------

TEST_F(CurlWebTest, DroppingTheRequestClosesTheConnection) {
    server.Serve("/slow", HttpFixture::Slow(60));
    auto request = web.Get({.url = server.Url("/slow"), .timeout = 120});
    ASSERT_TRUE(LoopbackHttpServer::Await([&] { return server.RequestCount() == 1; }));
    request.reset();
    EXPECT_TRUE(LoopbackHttpServer::Await([&] { return server.ClosedByClient() == 1; }));
}

TEST_F(CurlWebTest, AbortIsDoneAtOnceAndClosesTheConnection) {
    server.Serve("/slow", HttpFixture::Slow(60));
    const auto request = web.Get({.url = server.Url("/slow"), .timeout = 120});
    ASSERT_TRUE(LoopbackHttpServer::Await([&] { return server.RequestCount() == 1; }));
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetResult(), WebResult::Cancelled);
    EXPECT_TRUE(LoopbackHttpServer::Await([&] { return server.ClosedByClient() == 1; }));
}

TEST_F(CurlWebTest, AQueuedRequestDroppedBeforeItsTurnIsNeverSent) {
    auto& single = engine::net::Web::Install(*world, std::make_unique<CurlWeb>(CurlWeb::Settings{.workers = 1}));
    server.Serve("/held", HttpFixture::Held());
    server.Serve("/queued", HttpFixture::Json("{}"));
    const auto first = single.Get({.url = server.Url("/held")});
    auto queued = single.Get({.url = server.Url("/queued")});
    queued.reset();
    server.ReleaseHeld();
    const auto after = single.Get({.url = server.Url("/queued?after")});
    ASSERT_TRUE(AwaitDone(after));
    EXPECT_EQ(first->GetResult(), WebResult::Success);
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/held", "/queued?after"}));
}

TEST_F(CurlWebTest, ReplacingTheServiceCancelsWhatItCarries) {
    server.Serve("/slow", HttpFixture::Slow(60));
    const auto running = web.Get({.url = server.Url("/slow"), .timeout = 120});
    ASSERT_TRUE(LoopbackHttpServer::Await([&] { return server.RequestCount() == 1; }));
    engine::net::Web::Install(*world, std::make_unique<engine::net::NullWeb>());
    ASSERT_TRUE(running->IsDone());
    EXPECT_EQ(running->GetResult(), WebResult::Cancelled);
}

TEST(CurlWeb, ManyRequestsAtOnceAllEnd) {
    LoopbackHttpServer server;
    server.Serve("/ok", HttpFixture::Json(R"({"n":1})"));
    CurlWeb web(CurlWeb::Settings{.workers = 3});
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 24; ++i) requests.push_back(web.Get({.url = server.Url("/ok?i=" + std::to_string(i))}));
    for (const auto& request : requests) {
        ASSERT_TRUE(AwaitDone(request));
        EXPECT_EQ(request->Text(), R"({"n":1})");
    }
    EXPECT_EQ(server.RequestCount(), 24u);
    EXPECT_EQ(web.RequestCount(), 24u);
}

}  // namespace

// Without its curl module no request is sent: each ends as a connection error naming the
// module and why, and the service goes on answering.
TEST(CurlWeb, AModuleThatCannotBeLoadedFailsEveryRequestByName) {
    LoopbackHttpServer server;
    server.Serve("/ok", HttpFixture::Json(R"({"n":1})"));
    const std::string module = "/nonexistent/vintrel_net_libcurl.so";
    CurlWeb web(CurlWeb::Settings{.workers = 2, .module = module});
    for (int i = 0; i < 2; ++i) {
        const auto request = web.Get({.url = server.Url("/ok")});
        ASSERT_TRUE(AwaitDone(request));
        EXPECT_EQ(request->GetResult(), WebResult::ConnectionError);
        EXPECT_NE(request->Error().find(server.Url("/ok") + ": no web access: cannot load module " + module + ": "),
                  std::string::npos)
            << request->Error();
    }
    EXPECT_EQ(server.RequestCount(), 0u);
}
