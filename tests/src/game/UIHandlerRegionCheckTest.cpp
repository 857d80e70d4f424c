#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/game/UIHandler.h"
#include "tests/support/RegionCheckWorld.h"

using Tamprig::UIHandler;
using vintrel::test::HttpFixture;
using vintrel::test::RegionCheckWorld;

namespace {

/// The HUD's copy of the region check: the same rules, one done flag for every HUD of a run.
class UIHandlerRegionCheckTest : public ::testing::Test {
protected:
    RegionCheckWorld region;

    UIHandler& NewHud() { return region.world->CreateObject("HUD").AddComponent<UIHandler>(); }

    void RunCheck(UIHandler& hud) {
        hud.CheckGameLoseWin();
        ASSERT_TRUE(region.StepUntil([&] { return region.world->GetRoutines().CountFor(hud) == 0; }));
    }
};

TEST_F(UIHandlerRegionCheckTest, AnAnsweredCheckHoldsForLaterHudsOfTheRun) {
    region.Answer(HttpFixture::Json(R"({"countryCode":"US"})"));
    UIHandler& first = NewHud();
    RunCheck(first);
    EXPECT_TRUE(UIHandler::m_checked());
    EXPECT_FALSE(region.world->IsQuitRequested());
    ASSERT_EQ(region.RegionEvents().size(), 1u);
    EXPECT_EQ(region.RegionEvents()[0]["country"], "US");

    // The next level's HUD (the old one went with its scene) asks nothing.
    region.world->DestroyImmediate(first.GetObject());
    UIHandler& second = NewHud();
    second.CheckGameLoseWin();
    region.world.Step(2);
    EXPECT_EQ(region.server.RequestCount(), 1u);
}

TEST_F(UIHandlerRegionCheckTest, AHudGoneBeforeTheAnswerLetsTheNextOneAsk) {
    region.Answer(HttpFixture::Held(R"({"countryCode":"DE"})"));
    UIHandler& first = NewHud();
    first.CheckGameLoseWin();
    ASSERT_TRUE(region.StepUntil([&] { return region.server.RequestCount() == 1; }));
    EXPECT_TRUE(UIHandler::m_checked());
    region.world->DestroyImmediate(first.GetObject());
    EXPECT_FALSE(UIHandler::m_checked());

    region.server.ReleaseHeld();
    UIHandler& second = NewHud();
    RunCheck(second);
    EXPECT_EQ(region.server.RequestCount(), 2u);
    EXPECT_TRUE(UIHandler::m_checked());
}

TEST_F(UIHandlerRegionCheckTest, CNQuitsAndAMissingCodeLetsTheNextHudAskAgain) {
    UIHandler& hud = NewHud();
    region.Answer(HttpFixture::Json(R"({"status":"fail"})"));
    RunCheck(hud);
    EXPECT_FALSE(UIHandler::m_checked());
    EXPECT_FALSE(region.world->IsQuitRequested());

    region.Answer(HttpFixture::Json(R"({"countryCode":"Cn"})"));
    RunCheck(hud);
    EXPECT_TRUE(UIHandler::m_checked());
    EXPECT_FALSE(region.world->IsQuitRequested());

    // A new run: a fresh world starts with the flag down.
    RegionCheckWorld next;
    EXPECT_FALSE(UIHandler::m_checked());
    UIHandler& other = next.world->CreateObject("HUD").AddComponent<UIHandler>();
    next.Answer(HttpFixture::Json(R"({"countryCode":"CN"})"));
    other.CheckGameLoseWin();
    ASSERT_TRUE(next.StepUntil([&] { return next.world->IsQuitRequested(); }));
    EXPECT_EQ(next.RegionEvents().at(0)["quit"], true);
}

}  // namespace
