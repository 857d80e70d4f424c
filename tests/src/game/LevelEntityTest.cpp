#include "src/game/LevelEntity.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/GroundCrack.h"
#include "src/game/PileEntity.h"
#include "src/game/levels/OnEventLevelHandler.h"
#include "tests/support/TestWorld.h"

namespace {

using Tamprig::LevelEntity;
using Tamprig::PileEntity;

void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tol, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

/// Records each hook with what the level looked like when it was called.
class RecordingHandler : public Tamprig::OnEventLevelHandler {
public:
    struct Call {
        std::string hook;
        PileEntity* current;
        PileEntity* previous;
        bool crackMaskActive;
        glm::vec3 cameraPos;
    };
    std::vector<Call> calls;

    void LevelSetUp(LevelEntity& e) override { Record("LevelSetUp", e); }
    void OnDriveGood(LevelEntity& e) override { Record("OnDriveGood", e); }
    void OnNextPile(LevelEntity& e) override { Record("OnNextPile", e); }
    void OnLevelFinished(LevelEntity& e) override { Record("OnLevelFinished", e); }
    void OnLevelFailed(LevelEntity& e) override { Record("OnLevelFailed", e); }

    std::vector<std::string> Hooks() const {
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.hook);
        return out;
    }

private:
    void Record(const char* hook, LevelEntity& e) {
        calls.push_back({hook, e.m_currPile.Get(), e.m_prevPile.Get(), e.m_crackMask->IsActiveSelf(),
                         e.m_moveHelper->GetTransform().GetLocalPosition()});
    }
};

/// The test level: First, Second (under Row, after an inactive pile) and Third (hidden until its
/// turn, default view), a camera rig and a crack mask.
class LevelEntityTest : public ::testing::Test {
protected:
    vintrel::test::TestWorld world;
    LevelEntity& level = Load();
    engine::SceneObject& root = level.GetObject();
    RecordingHandler* handler = nullptr;

    LevelEntity& Load() {
        engine::SceneObject* prefab = engine::Resources::Of(*world).LoadPrefab("Prefabs/GameplayLevel/Level").ValueOr(nullptr);
        if (!prefab) throw std::runtime_error("test level did not load");
        return *world->Instantiate(*prefab).GetComponent<LevelEntity>();
    }
    void WithHandler() { handler = &root.AddComponent<RecordingHandler>(); }
    PileEntity& Pile(const std::string& path) { return *root.Find(path)->GetComponent<PileEntity>(); }
    Tamprig::TransfromMovHelper& Rig() { return *level.m_moveHelper; }
    glm::vec3 CameraPos() { return Rig().GetTransform().GetLocalPosition(); }
};

TEST_F(LevelEntityTest, SetUpTakesTheActivePilesInHierarchyOrderAndSnapsToTheFirst) {
    WithHandler();
    level.SetUp();
    PileEntity* expected[] = {&Pile("First"), &Pile("Row/Second"), &Pile("Third")};
    ASSERT_EQ(level.m_piles.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(level.m_piles[i].Get(), expected[i]) << i;
        EXPECT_EQ(expected[i]->m_spriteRenderer->GetSortingOrder(), static_cast<int>(i) * 2) << "set up with its index";
    }
    EXPECT_FALSE(Pile("Third").GetObject().IsActiveSelf());  // hidden until its turn, still in play order
    EXPECT_EQ(level.m_moveHelper.Get(), root.Find("Camera")->GetComponent<Tamprig::TransfromMovHelper>());
    EXPECT_EQ(level.GetCurrentPile(), &Pile("First"));
    EXPECT_EQ(level.GetPrevPile(), nullptr);
    EXPECT_TRUE(Rig().IsFinished());
    ExpectVecNear(CameraPos(), {-2, 1, -10}, 1e-6f);
    EXPECT_FALSE(level.m_crackMask->IsActiveSelf());
    EXPECT_EQ(Pile("First").m_groundHole.Get(), root.Find("First/Hole")->GetComponent<Tamprig::GroundCrack>());

    // The hook runs once the first pile is current and the camera is in place, before the mask is hidden.
    ASSERT_EQ(handler->Hooks(), std::vector<std::string>{"LevelSetUp"});
    EXPECT_EQ(handler->calls[0].current, &Pile("First"));
    EXPECT_TRUE(handler->calls[0].crackMaskActive);
    ExpectVecNear(handler->calls[0].cameraPos, {-2, 1, -10}, 1e-6f);
}

TEST_F(LevelEntityTest, NextPileWalksThePilesThenReportsTheEnd) {
    WithHandler();
    level.SetUp();
    PileEntity& first = Pile("First");
    PileEntity& second = Pile("Row/Second");
    PileEntity& third = Pile("Third");

    ASSERT_TRUE(level.NextPile());
    EXPECT_EQ(level.GetCurrentPile(), &second);
    EXPECT_EQ(level.GetPrevPile(), &first);
    EXPECT_FLOAT_EQ(Rig().m_delayTimer, 0.2f);
    ExpectVecNear(Rig().GetView().LocalPos, {0, 1, -10}, 0);
    EXPECT_FLOAT_EQ(second.m_view.LocalAngle.z, -170);  // normalised in the pile's own record
    // The hook sees the new pile before the previous one moves on.
    EXPECT_EQ(handler->calls.back().current, &second);
    EXPECT_EQ(handler->calls.back().previous, nullptr);

    // A default view keeps the camera where it is and only imposes the delay.
    world.Step(60);
    ASSERT_TRUE(level.NextPile());
    EXPECT_EQ(level.GetCurrentPile(), &third);
    EXPECT_EQ(level.GetPrevPile(), &second);
    EXPECT_FLOAT_EQ(Rig().m_delayTimer, 0.2f);
    ExpectVecNear(Rig().GetView().LocalPos, {0, 1, -10}, 0);
    EXPECT_FALSE(Rig().IsFinished());

    EXPECT_FALSE(level.NextPile());
    EXPECT_EQ(level.GetCurrentPile(), nullptr);
    EXPECT_EQ(level.GetPrevPile(), &second);  // the last pile that had a successor
    EXPECT_EQ(handler->Hooks(), (std::vector<std::string>{"LevelSetUp", "OnNextPile", "OnNextPile"}));

    // With no current pile the walk starts over at the first pile.
    ASSERT_TRUE(level.NextPile());
    EXPECT_EQ(level.GetCurrentPile(), &first);
    EXPECT_EQ(level.GetPrevPile(), nullptr);
}

TEST_F(LevelEntityTest, OnePileLevelEndsAfterItsFirstPile) {
    world->DestroyImmediate(Pile("Row/Second").GetObject());
    world->DestroyImmediate(Pile("Third").GetObject());
    level.SetUp();
    ASSERT_EQ(level.m_piles.size(), 1u);
    EXPECT_FALSE(level.NextPile());
    EXPECT_EQ(level.GetCurrentPile(), nullptr);
    EXPECT_EQ(level.GetPrevPile(), nullptr);
}

TEST_F(LevelEntityTest, LastViewIsTheLastPileViewThatIsNotDefault) {
    level.SetUp();
    EXPECT_EQ(&level.GetLastView(), &Pile("Row/Second").m_view);  // Third's view is default
    EXPECT_EQ(&level.GetFirstView(), &Pile("First").m_view);
    Pile("First").m_view = {};
    Pile("Row/Second").m_view = {};
    EXPECT_EQ(&level.GetLastView(), &Pile("First").m_view);
}

TEST_F(LevelEntityTest, DriveDirectionPointsFromTheSeatThroughThePileStrongerForSlowPiles) {
    EXPECT_EQ(level.GetDriveDir(), glm::vec3(0.0f));  // no current pile yet
    level.SetUp();
    PileEntity& pile = Pile("First");
    struct Case {
        float speedFactor;
        float amplitude;
    };
    for (const Case c :
         {Case{0, 0.9f}, Case{1, 0.315f}, Case{0.5f, 0.45f}, Case{0.65f, 0.315f}, Case{0.8f, 0.315f}, Case{-1, 0.9f}}) {
        pile.m_speedFactor = c.speedFactor;
        ExpectVecNear(level.GetDriveDir(), {0, -c.amplitude, 0}, 1e-5f, "speed " + std::to_string(c.speedFactor));
    }
    pile.m_speedFactor = 0;
    pile.GetTransform().SetLocalEulerAngles({0, 0, 90});  // the seat now sits to the pile's left
    ExpectVecNear(level.GetDriveDir(), {0.9f, 0, 0}, 1e-5f, "rotated pile");
    pile.m_tamprigMarker->SetPosition(pile.GetTransform().GetPosition());
    EXPECT_EQ(level.GetDriveDir(), glm::vec3(0.0f));
}

TEST_F(LevelEntityTest, GroundCrackOpensAtTheCurrentPileAndReviveClosesIt) {
    level.SetUp();
    ASSERT_TRUE(level.NextPile());
    Pile("Row/Second").Fail();
    level.GroundCrack();
    EXPECT_TRUE(level.m_crackMask->IsActiveSelf());
    ExpectVecNear(level.m_crackMask->GetTransform().GetPosition(), Pile("Row/Second").GetTransform().GetPosition(), 1e-6f);
    for (const auto& pile : level.m_piles) EXPECT_FALSE(pile->m_groundHole->GetObject().IsActiveSelf()) << pile->GetName();

    level.Revive();
    EXPECT_FALSE(level.m_crackMask->IsActiveSelf());
    for (const auto& pile : level.m_piles) {
        EXPECT_TRUE(pile->m_groundHole->GetObject().IsActiveSelf()) << pile->GetName();
        EXPECT_FALSE(pile->m_pileCrack->IsActiveSelf()) << pile->GetName();
    }

    level.m_crackMask.Reset();  // the mask is optional
    level.GroundCrack();
    EXPECT_FALSE(level.m_piles[0]->m_groundHole->GetObject().IsActiveSelf());
    level.Revive();
}

TEST_F(LevelEntityTest, HooksAreForwardedOnlyWhenTheLevelHasAHandler) {
    level.SetUp();  // no handler: nothing to call
    level.OnDriveGood();
    level.LevelFinished();
    level.LevelFailed();

    WithHandler();
    level.SetUp();
    level.OnDriveGood();
    level.LevelFinished();
    level.LevelFailed();
    EXPECT_EQ(handler->Hooks(), (std::vector<std::string>{"LevelSetUp", "OnDriveGood", "OnLevelFinished", "OnLevelFailed"}));
}

TEST_F(LevelEntityTest, GroundHoleWidensWithTheHoldersDepth) {
    level.SetUp();
    PileEntity& pile = Pile("First");
    const engine::Transform& hole = pile.m_groundHole->GetTransform();
    struct Case {
        float holderY;
        float scale;
    };
    for (const Case c : {Case{0, 0.5f}, Case{-1, 1.0f}, Case{-2, 1.5f}, Case{-5, 1.5f}, Case{0.5f, 0.75f}}) {
        pile.m_holder->SetLocalPosition({0, c.holderY, 0});
        world.Step();
        ExpectVecNear(hole.GetLocalScale(), {c.scale, c.scale, 1}, 1e-6f, "holder at " + std::to_string(c.holderY));
    }
}

TEST(LevelEntityId, NameWithEveryLevelRemovedIsTheId) {
    vintrel::test::TestWorld world;
    auto& level = world->CreateObject("Level").AddComponent<LevelEntity>();
    const std::vector<std::pair<std::string, int>> good = {{"Level0", 0}, {"Level12", 12}, {"LevelLevel3", 3}, {"Level049", 49}};
    for (const auto& [name, id] : good) {
        level.GetObject().SetName(name);
        EXPECT_EQ(level.GetLevelID(), id) << name;
    }
    for (const std::string name : {"Level", "Level12b", "Pile3", "Level 3x", ""}) {
        level.GetObject().SetName(name);
        EXPECT_THROW(level.GetLevelID(), std::invalid_argument) << name;
    }
}

}  // namespace
