#include "src/game/PileEntity.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "src/game/GroundCrack.h"
#include "src/presentation/CombineEffect.h"
#include "tests/support/TestWorld.h"

namespace pile_entity_test {

using Tamprig::PileEntity;
using R = PileEntity::Result;

constexpr float FRAME = 1.0f / 60.0f;

// A pile at `position`: the holder carries the seat (4.5) and the markers at 1.5, 2, 2.5 and
// 3 below the top, so with the holder at height H the marker heights are H - 1.5, H - 1,
// H - 0.5 and H, exact in floats.
class PileTest : public ::testing::Test {
protected:
    PileEntity& MakePile(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        engine::SceneObject& root = world->CreateObject(name);
        root.GetTransform().SetLocalPosition(position);
        engine::SceneObject& holder = world->CreateObject("Holder", &root);
        auto marker = [&](const char* marker_name, float y) {
            engine::SceneObject& m = world->CreateObject(marker_name, &holder);
            m.GetTransform().SetLocalPosition({0.0f, y, 0.0f});
            return engine::Ref<engine::Transform>(m.GetTransform());
        };
        auto& pile = root.AddComponent<PileEntity>();
        pile.m_holder.Reset(&holder.GetTransform());
        pile.m_tamprigMarker = marker("Seat", 1.5f);
        pile.m_failMarker = marker("Fail", -1.5f);
        pile.m_goodMarker = marker("Good", -1.0f);
        pile.m_greatMarker = marker("Great", -0.5f);
        pile.m_perfectMarker = marker("Perfect", 0.0f);
        return pile;
    }

    static void SetHolderY(PileEntity& pile, float y) { pile.m_holder->SetLocalPosition({0.0f, y, 0.0f}); }
    static float HolderY(const PileEntity& pile) { return pile.m_holder->GetLocalPosition().y; }

    vintrel::test::TestWorld world;
};

TEST_F(PileTest, JudgementBandsAtAndAroundEachMarker) {
    PileEntity& pile = MakePile("Pile");
    struct Case {
        float holder_y;
        R expected;
    };
    const Case cases[] = {
        {1.6f, R::Failed},     // fail marker above ground
        {1.5f, R::Good},       // fail marker exactly at 0 counts as in the ground
        {1.01f, R::Good},      //
        {1.0f, R::Great},      // good marker at 0
        {0.51f, R::Great},     //
        {0.5f, R::Perfect},    // great marker at 0
        {0.0f, R::Perfect},    // perfect marker at 0
        {-0.05f, R::Perfect},  // the perfect band ends 0.05 below ground, inclusive
        {-0.051f, R::Over},    //
        {-1.0f, R::Over},
    };
    for (const Case& c : cases) {
        SetHolderY(pile, c.holder_y);
        EXPECT_EQ(pile.GetResult(), c.expected) << "holder at " << c.holder_y;
    }
}

TEST_F(PileTest, JudgesInThePileRootsFrameNotTheWorlds) {
    PileEntity& pile = MakePile("Pile", {3.0f, 20.0f, 0.0f});
    SetHolderY(pile, 1.25f);
    EXPECT_EQ(pile.GetResult(), R::Good);
    SetHolderY(pile, 0.25f);
    EXPECT_EQ(pile.GetResult(), R::Perfect);
}

TEST_F(PileTest, DrivingSinksTheHolderBySpeedTimesFrameTime) {
    struct Case {
        float speed_factor;
        float units_per_second;
    };
    const Case cases[] = {{0.0f, 0.45f}, {0.5f, 1.575f}, {1.0f, 2.7f}};
    for (const Case& c : cases) {
        PileEntity& pile = MakePile("Pile");
        pile.m_speedFactor = c.speed_factor;
        EXPECT_NEAR(pile.GetSpeed(), c.units_per_second, 1e-6f);
        world.Step();
        pile.OnDrivePile();
        EXPECT_NEAR(HolderY(pile), -c.units_per_second * FRAME, 1e-6f) << "speed factor " << c.speed_factor;
        pile.OnDrivePile();
        EXPECT_NEAR(HolderY(pile), -2.0f * c.units_per_second * FRAME, 1e-6f);
        world->DestroyImmediate(pile.GetObject());
    }
}

TEST_F(PileTest, DrivingReturnsFalseFromTheFrameThePileGoesOver) {
    PileEntity& pile = MakePile("Pile");
    SetHolderY(pile, 0.0f);
    world.Step();
    int frames = 0;
    while (pile.OnDrivePile()) {
        ASSERT_NE(pile.GetResult(), R::Over);
        ASSERT_LT(++frames, 100);
    }
    EXPECT_EQ(pile.GetResult(), R::Over);
    // 0.045 a frame: one frame stays within the 0.05 below ground, the next goes over.
    EXPECT_EQ(frames, 1);
    EXPECT_LT(HolderY(pile), -0.05f);
    EXPECT_FALSE(pile.OnDrivePile());
}

TEST_F(PileTest, DustPlaysWhileDrivingAndStopsAtOverOrRelease) {
    PileEntity& pile = MakePile("Pile");
    engine::SceneObject& dust_object = world->CreateObject("Dust", &pile.GetObject());
    dust_object.SetActive(false);
    auto& system = dust_object.AddComponent<engine::ParticleSystem>();
    system.m_playOnAwake = false;
    auto& dust = dust_object.AddComponent<Tamprig::CombineEffect>();
    dust.m_particles.emplace_back(&system);
    pile.m_dustEffect.Reset(&dust);
    SetHolderY(pile, 2.0f);
    world.Step();

    pile.OnDrivePile();
    EXPECT_TRUE(dust.IsPlaying());
    EXPECT_TRUE(system.IsEmitting());
    EXPECT_EQ(pile.OnDrivePileEnd(), R::Failed);
    EXPECT_FALSE(dust.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());

    pile.OnDrivePile();
    ASSERT_TRUE(dust.IsPlaying());
    SetHolderY(pile, -0.5f);
    EXPECT_FALSE(pile.OnDrivePile());
    EXPECT_FALSE(dust.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());
}

TEST_F(PileTest, SetUpSortsSpriteAndMaskByIdAndTakesTheRestPosition) {
    for (int id : {0, 1, 3}) {
        PileEntity& pile = MakePile("Pile" + std::to_string(id), {2.0f * id, 0.5f, 0.0f});
        pile.m_spriteRenderer.Reset(&pile.m_holder->GetObject().AddComponent<engine::SpriteRenderer>());
        pile.m_maskSprite.Reset(&pile.GetObject().AddComponent<engine::SpriteMask>());
        pile.SetUp(id);
        EXPECT_EQ(pile.m_spriteRenderer->GetSortingOrder(), id * 2);
        EXPECT_EQ(pile.m_maskSprite->GetFrontSortingOrder(), id * 2 + 1);
        EXPECT_EQ(pile.m_maskSprite->GetBackSortingOrder(), id * 2 - 1);
        EXPECT_EQ(pile.m_orgPos, glm::vec3(2.0f * id, 0.5f, 0.0f));
        EXPECT_TRUE(pile.CanStart());
    }
}

TEST_F(PileTest, CrackAndGroundHoleMarksAreSetAndUndone) {
    PileEntity& pile = MakePile("Pile");
    engine::SceneObject& hole = world->CreateObject("Hole", &pile.GetObject());
    hole.SetActive(false);
    auto& crack = hole.AddComponent<Tamprig::GroundCrack>();
    engine::SceneObject& pile_crack = world->CreateObject("Crack", &pile.GetObject());
    pile.m_pileCrack.Reset(&pile_crack);

    pile.SetUp(0);
    EXPECT_EQ(pile.m_groundHole.Get(), &crack) << "found though inactive";
    EXPECT_EQ(crack.m_owned.Get(), &pile);
    EXPECT_FALSE(pile_crack.IsActiveSelf());

    pile.Fail();
    EXPECT_TRUE(pile_crack.IsActiveSelf());
    hole.SetActive(true);
    pile.OnGroundCrack();
    EXPECT_FALSE(hole.IsActiveSelf());
    pile.OnRevive();
    EXPECT_TRUE(hole.IsActiveSelf());
    EXPECT_FALSE(pile_crack.IsActiveSelf());

    SetHolderY(pile, -3.0f);
    ASSERT_EQ(pile.GetResult(), R::Over);
    pile.Revive();
    EXPECT_EQ(pile.m_holder->GetLocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(pile.GetResult(), R::Perfect) << "the markers ride back up with the holder";
}

TEST_F(PileTest, HiddenPileSlidesInFromTheRightAndSnapsToRest) {
    PileEntity& pile = MakePile("Pile", {1.0f, 0.0f, 0.0f});
    pile.m_hideWhenStart = true;
    pile.SetUp(0);
    EXPECT_FALSE(pile.GetObject().IsActiveSelf());
    world.Step();

    pile.StartMoveIn();
    EXPECT_TRUE(pile.GetObject().IsActiveSelf());
    float x = pile.GetTransform().GetLocalPosition().x;
    // The first step runs at once.
    EXPECT_NEAR(x, 6.0f - 20.0f * FRAME, 1e-5f);
    EXPECT_FALSE(pile.CanStart());
    int frames = 0;
    while (!pile.CanStart()) {
        world.Step();
        const float now = pile.GetTransform().GetLocalPosition().x;
        EXPECT_LE(x - now, 20.0f * FRAME + 1e-5f);
        EXPECT_GE(now, 1.0f);
        x = now;
        ASSERT_LT(++frames, 60);
    }
    // Within 0.1 it counts as at rest; the routine snaps it exactly one frame later at most.
    world.Step();
    EXPECT_EQ(pile.GetTransform().GetLocalPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(PileTest, StandingPileEntersWhereItRests) {
    PileEntity& pile = MakePile("Pile", {1.0f, 0.0f, 0.0f});
    pile.SetUp(0);
    EXPECT_TRUE(pile.GetObject().IsActiveSelf());
    pile.GetTransform().SetLocalPosition({4.0f, 0.0f, 0.0f});
    pile.StartMoveIn();
    EXPECT_EQ(pile.GetTransform().GetLocalPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(PileTest, PointsOnThePile) {
    PileEntity& pile = MakePile("Pile", {2.0f, 1.0f, 0.0f});
    SetHolderY(pile, -0.5f);
    pile.m_perfectMarker->SetLocalPosition({0.0f, 0.75f, 0.0f});
    EXPECT_EQ(pile.GetHeadPos(), glm::vec3(2.0f, 2.0f, 0.0f));
    EXPECT_EQ(pile.GetCenterPilePos(), glm::vec3(2.0f, 1.625f, 0.0f));
    // Down from the root by (perfect y - holder y) = 0.75.
    EXPECT_EQ(pile.GetUnderPerfectPos(), glm::vec3(2.0f, 0.25f, 0.0f));
}

TEST_F(PileTest, LoadsFromALevelAsset) {
    const auto prefab_load = engine::Resources::Of(*world).LoadPrefab("Prefabs/GameplayPiles/Pile");
    ASSERT_TRUE(prefab_load.Ok()) << prefab_load.Error();
    const engine::SceneObject* prefab = prefab_load.Value();
    engine::SceneObject& copy = world->Instantiate(*prefab);
    auto* pile = copy.GetComponent<PileEntity>();
    ASSERT_NE(pile, nullptr);
    EXPECT_FLOAT_EQ(pile->m_speedFactor, 0.25f);
    EXPECT_TRUE(pile->m_hideWhenStart);
    EXPECT_EQ(pile->m_view.LocalPos, glm::vec3(0.0f, 3.0f, -10.0f));
    EXPECT_FLOAT_EQ(pile->m_view.m_speedFactor, 2.0f);
    ASSERT_TRUE(pile->m_dustEffect);
    EXPECT_EQ(&pile->m_dustEffect->GetObject(), copy.Find("Dust"));
    EXPECT_EQ(pile->m_pileCrack.Get(), copy.Find("Crack"));
    EXPECT_EQ(pile->m_spriteRenderer.Get(), copy.Find("Holder")->GetComponent<engine::SpriteRenderer>());

    pile->SetUp(2);
    EXPECT_EQ(pile->m_spriteRenderer->GetSortingOrder(), 4);
    EXPECT_EQ(pile->m_groundHole.Get(), copy.Find("Hole")->GetComponent<Tamprig::GroundCrack>());
    EXPECT_EQ(pile->GetResult(), R::Failed);
    pile->m_holder->SetLocalPosition({0.0f, -1.0f, 0.0f});
    EXPECT_EQ(pile->GetResult(), R::Great);
}

}  // namespace pile_entity_test
