#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/net/Web.h"
#include "src/app/RegionCheck.h"
#include "src/app/VaskHelloCN.h"
#include "tests/support/RegionCheckWorld.h"

using vintrel::test::HttpFixture;
using vintrel::test::LoopbackHttpServer;
using vintrel::test::RegionCheckWorld;

namespace {

class VaskHelloCNTest : public ::testing::Test {
protected:
    RegionCheckWorld region;
    VaskHelloCN* check = nullptr;

    void SetUp() override { check = VaskHelloCN::I(); }

    bool Running() { return region.world->GetRoutines().CountFor(*check) > 0; }

    /// One CheckCheat, stepped until its routine has ended.
    void RunCheck() {
        check->CheckCheat();
        ASSERT_TRUE(region.StepUntil([&] { return !Running(); }));
    }
};

struct CodeCase {
    std::string answer;
    std::string country;
    bool quit;
};

TEST_F(VaskHelloCNTest, AnAnswerWithACodeEndsTheCheckAndOnlyCNOrCnQuit) {
    const std::vector<CodeCase> cases = {
        {R"({"countryCode":"CN"})", "CN", true},
        {R"({"countryCode":"cn"})", "cn", true},
        {R"({"countryCode":"Cn"})", "Cn", false},
        {R"({"countryCode":"DE","extra":[1,{"x":null}]})", "DE", false},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.answer);
        RegionCheckWorld fresh;
        VaskHelloCN* one = VaskHelloCN::I();
        fresh.Answer(HttpFixture::Json(c.answer));
        one->CheckCheat();
        ASSERT_TRUE(fresh.StepUntil([&] { return fresh.world->GetRoutines().CountFor(*one) == 0; }));
        EXPECT_EQ(fresh.world->IsQuitRequested(), c.quit);
        EXPECT_TRUE(one->m_checked);
        const auto events = fresh.RegionEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["country"], c.country);
        EXPECT_EQ(events[0]["quit"], c.quit);
        EXPECT_EQ(fresh.server.Requests(), std::vector<std::string>{"/json/?fields=8194"});

        // Done for the run: later calls ask nothing.
        one->CheckCheat();
        fresh.world.Step(2);
        EXPECT_EQ(fresh.server.RequestCount(), 1u);
    }
}

TEST_F(VaskHelloCNTest, AnAnswerWithoutAUsableCodeLeavesTheNextCallFreeToAskAgain) {
    const std::vector<std::pair<const char*, HttpFixture>> cases = {
        {"empty", HttpFixture::Json("")},
        {"not JSON", HttpFixture::Json("<html>rate limited</html>")},
        {"no member", HttpFixture::Json(R"({"status":"fail","message":"reserved range"})")},
        {"a number", HttpFixture::Json(R"({"countryCode":86})")},
        {"null", HttpFixture::Json(R"({"countryCode":null})")},
        {"empty code", HttpFixture::Json(R"({"countryCode":""})")},
        {"an array", HttpFixture::Json(R"(["countryCode","CN"])")},
        {"garbage", HttpFixture::Garbage()},
        {"truncated", HttpFixture::Truncated(R"({"countryCode":"CN")", 64)},
        {"huge", HttpFixture::Huge(Vask::RegionCheck::MAX_ANSWER_BYTES + 1, false)},
        {"404", HttpFixture::NotFound()},
        {"500 with a code", HttpFixture::ServerError(R"({"countryCode":"CN"})")},
    };
    std::size_t asked = 0;
    for (const auto& [name, fixture] : cases) {
        SCOPED_TRACE(name);
        region.Answer(fixture);
        const int warnings = region.LogLinesWith("[RegionCheck]");
        RunCheck();
        EXPECT_EQ(region.server.RequestCount(), ++asked);  // every call asked again
        EXPECT_FALSE(check->m_checked);
        EXPECT_FALSE(region.world->IsQuitRequested());
        EXPECT_EQ(region.LogLinesWith("[RegionCheck]"), warnings + 1);
    }
    EXPECT_TRUE(region.RegionEvents().empty());

    // A good answer after all the bad ones still ends the check.
    region.Answer(HttpFixture::Json(R"({"countryCode":"DE"})"));
    RunCheck();
    EXPECT_TRUE(check->m_checked);
    EXPECT_EQ(region.RegionEvents().size(), 1u);
}

TEST(VaskHelloCN, AnUnreachableHostNeitherQuitsNorEndsTheCheck) {
    RegionCheckWorld region(LoopbackHttpServer::UnreachableHost());
    VaskHelloCN* check = VaskHelloCN::I();
    for (int attempt = 0; attempt < 2; ++attempt) {
        check->CheckCheat();
        ASSERT_TRUE(region.StepUntil([&] { return region.world->GetRoutines().CountFor(*check) == 0; }));
        EXPECT_FALSE(check->m_checked);
    }
    EXPECT_EQ(engine::net::Web::Of(*region.world).RequestCount(), 2u);
    EXPECT_FALSE(region.world->IsQuitRequested());
    EXPECT_EQ(region.LogLinesWith("[RegionCheck] no answer"), 2);
}

TEST(VaskHelloCN, WithoutAHostNothingIsAskedAndTheLogSaysSoOnce) {
    for (const char* host : {"", "evil.example/path?x=", "user@host"}) {
        SCOPED_TRACE(host);
        RegionCheckWorld region{std::string(host)};
        VaskHelloCN* check = VaskHelloCN::I();
        for (int call = 0; call < 3; ++call) {
            check->CheckCheat();
            region.world.Step();
            EXPECT_FALSE(check->m_checked);
        }
        EXPECT_EQ(engine::net::Web::Of(*region.world).RequestCount(), 0u);
        EXPECT_EQ(region.LogLinesWith("[RegionCheck] skipped"), 1);
        EXPECT_FALSE(region.world->IsQuitRequested());
    }
}

TEST(VaskHelloCN, TheShippedSettingHasNoHost) {
    vintrel::test::TestWorld world(VINTREL_ASSETS);
    EXPECT_FALSE(Vask::RegionCheck::LookupUrl(*world).has_value());
    EXPECT_TRUE(engine::Resources::Of(*world).Exists(Vask::RegionCheck::SETTINGS_PATH));
}

TEST_F(VaskHelloCNTest, ASecondCallWhileAskingDoesNothing) {
    region.Answer(HttpFixture::Held(R"({"countryCode":"DE"})"));
    check->CheckCheat();
    ASSERT_TRUE(region.StepUntil([&] { return region.server.RequestCount() == 1; }));
    check->CheckCheat();
    region.world.Step(3);
    region.server.ReleaseHeld();
    ASSERT_TRUE(region.StepUntil([&] { return !Running(); }));
    EXPECT_EQ(region.server.RequestCount(), 1u);
    EXPECT_TRUE(check->m_checked);
}

TEST_F(VaskHelloCNTest, OneInstanceKeptAcrossSceneLoadsAndMadeAnewOnceDestroyed) {
    EXPECT_EQ(VaskHelloCN::I(), check);
    EXPECT_EQ(check->GetObject().GetName(), "VaskHelloCN");
    EXPECT_EQ(check->GetObject().GetScene(), &region.world->GetPersistentScene());
    region.world->DestroyImmediate(check->GetObject());
    VaskHelloCN* again = VaskHelloCN::I();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->m_checked);
    EXPECT_EQ(region.world->FindObjectsOfType<VaskHelloCN>().size(), 1u);
}

TEST_F(VaskHelloCNTest, DestroyedWhileAskingDropsTheRequest) {
    region.Answer(HttpFixture::Held());
    check->CheckCheat();
    ASSERT_TRUE(region.StepUntil([&] { return region.server.RequestCount() == 1; }));
    region.world->DestroyImmediate(check->GetObject());
    EXPECT_TRUE(LoopbackHttpServer::Await([&] { return region.server.ClosedByClient() == 1; }));
    EXPECT_FALSE(region.world->IsQuitRequested());
}

}  // namespace
