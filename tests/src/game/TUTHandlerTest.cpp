#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "src/game/PileEntity.h"
#include "src/game/TUTHandler.h"
#include "tests/support/TestWorld.h"

namespace {

using Tamprig::PileEntity;
using Tamprig::TUTHandler;

/// A tutorial overlay at 1/100 scale (one world unit is 100 UI units) and a pile at (3, -1)
/// whose fail marker stands 0.4 and perfect marker 1.0 above the pile's root.
class TUTHandlerTest : public ::testing::Test {
protected:
    TUTHandlerTest() {
        engine::SceneObject& overlay = world->CreateObject("Tutorial");
        overlay.SetActive(false);
        overlay.GetTransform().SetLocalScale({0.01f, 0.01f, 1.0f});
        tut = &overlay.AddComponent<TUTHandler>();
        tut->m_mask.Reset(&world->CreateObject("Mask", &overlay).GetTransform());
        engine::SceneObject& bars = world->CreateObject("Bars", &overlay);
        tut->m_holder.Reset(&bars.GetTransform());
        tut->m_failRect.Reset(&MakeBar(bars, "Fail"));
        tut->m_successRect.Reset(&MakeBar(bars, "Success"));
        hold = &world->CreateObject("HoldToDrill", &overlay);
        release = &world->CreateObject("ReleaseToStop", &overlay);
        tut->m_holdToDrillHolder.Reset(hold);
        tut->m_releaseToStopHolder.Reset(release);
        overlay.SetActive(true);

        engine::SceneObject& root = world->CreateObject("Pile");
        root.GetTransform().SetPosition({3, -1, 0});
        pile = &root.AddComponent<PileEntity>();
        engine::SceneObject& holder = world->CreateObject("Holder", &root);
        pile->m_holder.Reset(&holder.GetTransform());
        pile->m_failMarker.Reset(&MakeMarker(holder, "Fail", 0.4f));
        pile->m_goodMarker.Reset(&MakeMarker(holder, "Good", 0.6f));
        pile->m_greatMarker.Reset(&MakeMarker(holder, "Great", 0.8f));
        pile->m_perfectMarker.Reset(&MakeMarker(holder, "Perfect", 1.0f));
    }

    engine::RectTransform& MakeBar(engine::SceneObject& parent, const std::string& name) {
        auto& rect = world->CreateObject(name, &parent).AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({20, 5});
        return rect;
    }
    engine::Transform& MakeMarker(engine::SceneObject& parent, const std::string& name, float height) {
        engine::Transform& tm = world->CreateObject(name, &parent).GetTransform();
        tm.SetLocalPosition({0, height, 0});
        return tm;
    }

    vintrel::test::TestWorld world;
    TUTHandler* tut = nullptr;
    engine::SceneObject* hold = nullptr;
    engine::SceneObject* release = nullptr;
    PileEntity* pile = nullptr;
};

TEST_F(TUTHandlerTest, HintsStartHiddenThenHoldThenRelease) {
    EXPECT_FALSE(hold->IsActiveSelf());
    EXPECT_FALSE(release->IsActiveSelf());

    tut->SetUp(pile);
    EXPECT_TRUE(hold->IsActiveSelf());
    EXPECT_FALSE(release->IsActiveSelf());

    tut->ShowReleaseToStopDrill();
    EXPECT_FALSE(hold->IsActiveSelf());
    EXPECT_TRUE(release->IsActiveSelf());

    tut->SetUp(pile);  // the next pile, or the same one after a revive
    EXPECT_TRUE(hold->IsActiveSelf());
    EXPECT_FALSE(release->IsActiveSelf());
}

TEST_F(TUTHandlerTest, BarsAreSizedFromTheMarkersInUiUnits) {
    tut->SetUp(pile);
    EXPECT_EQ(tut->m_target.Get(), pile);
    EXPECT_EQ(tut->m_mask->GetPosition(), glm::vec3(3, -1, 0));
    EXPECT_EQ(tut->m_holder->GetPosition(), glm::vec3(3, -1, 0));
    // Fail marker 0.4 above the pile, perfect 0.6 above the fail marker; widths untouched.
    EXPECT_NEAR(tut->m_failRect->GetSize().y, 40.0f, 1e-3f);
    EXPECT_NEAR(tut->m_successRect->GetSize().y, 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tut->m_failRect->GetSize().x, 20.0f);
    EXPECT_FLOAT_EQ(tut->m_successRect->GetSize().x, 20.0f);

    // Heights are distances: driven 0.7 deep, the fail marker is 0.3 below the ground.
    pile->m_holder->SetLocalPosition({0, -0.7f, 0});
    tut->SetUp(pile);
    EXPECT_NEAR(tut->m_failRect->GetSize().y, 30.0f, 1e-3f);
    EXPECT_NEAR(tut->m_successRect->GetSize().y, 60.0f, 1e-3f);
}

TEST_F(TUTHandlerTest, BarsSinkWithThePileEveryFrame) {
    world.Step();
    EXPECT_EQ(tut->m_holder->GetPosition(), glm::vec3(0.0f)) << "nothing to follow before SetUp";

    tut->SetUp(pile);
    pile->m_holder->SetLocalPosition({0, -0.25f, 0});
    world.Step();
    EXPECT_NEAR(tut->m_holder->GetPosition().y, -1.25f, 1e-5f);
    EXPECT_NEAR(tut->m_holder->GetPosition().x, 3.0f, 1e-5f);
    EXPECT_EQ(tut->m_mask->GetPosition(), glm::vec3(3, -1, 0)) << "the ground reference stays";

    world->DestroyImmediate(pile->GetObject());
    world.Step();
    EXPECT_NEAR(tut->m_holder->GetPosition().y, -1.25f, 1e-5f) << "a destroyed pile is no longer followed";
}

}  // namespace
