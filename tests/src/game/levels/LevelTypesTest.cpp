#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics2d/RigidBody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "src/game/LevelEntity.h"
#include "src/game/PileEntity.h"
#include "src/game/TransfromMovHelper.h"
#include "src/game/levels/DiamondZone.h"
#include "src/game/levels/DrillOilWater.h"
#include "src/game/levels/FenceObj.h"
#include "src/game/levels/HotSpringsEntity.h"
#include "src/game/levels/OilPileEntity.h"
#include "src/game/levels/OilZone.h"
#include "src/game/levels/ProtectSheepLevelHandler.h"
#include "src/game/levels/Sheep.h"
#include "src/game/levels/Wolf.h"
#include "src/presentation/CombineEffect.h"
#include "src/presentation/SkelHelper.h"
#include "tests/support/TestWorld.h"

namespace {

using vintrel::test::TestWorld;

TEST(HotSpringsEntityTest, SinksTenPercentFasterThanAPlainPile) {
    TestWorld world;
    engine::SceneObject& object = world->CreateObject("Piles");
    auto& plain = object.AddComponent<Tamprig::PileEntity>();
    auto& spring = object.AddComponent<Tamprig::HotSpringsEntity>();
    const std::pair<float, float> cases[] = {{1.0f, 2.97f}, {0.0f, 0.495f}, {0.5f, 1.7325f}};
    for (const auto& [factor, expected] : cases) {
        plain.m_speedFactor = spring.m_speedFactor = factor;
        EXPECT_NEAR(spring.GetSpeed(), expected, 1e-4f) << "speed factor " << factor;
        EXPECT_NEAR(spring.GetSpeed(), plain.GetSpeed() * 1.1f, 1e-5f);
    }
}

/// An oil surface whose top marker stands one unit above the water object.
class DrillOilWaterTest : public ::testing::Test {
protected:
    TestWorld world;
    engine::SceneObject& water_object = world->CreateObject("Water");
    Tamprig::DrillOilWater& water = Make();

    Tamprig::DrillOilWater& Make() {
        engine::SceneObject& top = world->CreateObject("Top", &water_object);
        top.GetTransform().SetLocalPosition({0, 1, 0});
        auto& w = water_object.AddComponent<Tamprig::DrillOilWater>();
        w.m_topMarker.Reset(&top.GetTransform());
        return w;
    }
    float Top() const { return water.m_topMarker->GetPosition().y; }
    float Dt() { return world->GetTime().FixedFrameTime(); }
};

TEST_F(DrillOilWaterTest, SinksHalfAUnitASecondUntilItsTopReachesThePile) {
    world.Step();
    water.GoDown({0, 0.5f, 0});
    EXPECT_FALSE(water.WasGoDown());
    world.Step(30);
    EXPECT_NEAR(Top(), 1.0f - 0.5f * 31 * Dt(), 1e-4f) << "the first step runs at once";
    world.Step(40);
    EXPECT_TRUE(water.WasGoDown());
    EXPECT_LE(Top(), 0.5f);
    EXPECT_GT(Top(), 0.5f - 0.5f * Dt() - 1e-5f) << "it stops on the first frame at the target";
}

TEST_F(DrillOilWaterTest, ASurfaceAlreadyBelowThePileIsDownAtOnce) {
    world.Step();
    water.GoDown({0, 2.0f, 0});
    EXPECT_TRUE(water.WasGoDown());
    EXPECT_FLOAT_EQ(Top(), 1.0f);
}

TEST_F(DrillOilWaterTest, OverlappingTargetsSinkTogetherAndTheEarlierOneReportsFirst) {
    world.Step();
    water.GoDown({0, 0.8f, 0});
    water.GoDown({0, 0.0f, 0});
    EXPECT_NEAR(Top(), 1.0f - 2 * 0.5f * Dt(), 1e-5f) << "both move the surface";
    world.Step(9);
    // 0.2 units down at 1 unit/s takes 12 frames.
    EXPECT_FALSE(water.WasGoDown());
    world.Step(3);
    EXPECT_TRUE(water.WasGoDown()) << "the earlier target is reached";
    const float top = Top();
    world.Step(10);
    EXPECT_NEAR(Top(), top - 0.5f * 10 * Dt(), 1e-4f) << "the other goes on alone at half a unit a second";
}

/// An oil pile over a pocket whose surface top stands `top` above the pile's holder.
class OilPileTest : public ::testing::Test {
protected:
    TestWorld world;
    Tamprig::OilPileEntity* pile = nullptr;
    Tamprig::DrillOilWater* water = nullptr;
    Tamprig::CombineEffect* fountain = nullptr;

    void Make(float top) {
        engine::SceneObject& zone_object = world->CreateObject("Pocket");
        engine::SceneObject& surface = world->CreateObject("Surface", &zone_object);
        engine::SceneObject& marker = world->CreateObject("Top", &surface);
        marker.GetTransform().SetLocalPosition({0, top, 0});
        water = &surface.AddComponent<Tamprig::DrillOilWater>();
        water->m_topMarker.Reset(&marker.GetTransform());
        auto& zone = zone_object.AddComponent<Tamprig::OilZone>();
        zone.m_water.Reset(water);

        engine::SceneObject& pile_object = world->CreateObject("Pile3");
        engine::SceneObject& holder = world->CreateObject("Holder", &pile_object);
        engine::SceneObject& effect = world->CreateObject("Oil", &pile_object);
        effect.SetActive(false);
        auto& spray = world->CreateObject("Spray", &effect).AddComponent<engine::ParticleSystem>();
        spray.m_playOnAwake = false;
        fountain = &effect.AddComponent<Tamprig::CombineEffect>();
        fountain->m_particles = {engine::Ref<engine::ParticleSystem>(&spray)};
        pile = &pile_object.AddComponent<Tamprig::OilPileEntity>();
        pile->m_holder.Reset(&holder.GetTransform());
        pile->m_oilEffect.Reset(fountain);
        pile->m_zoneOwned.Reset(&zone);
        world.Step();
    }
};

TEST_F(OilPileTest, TheFountainPlaysUntilThePocketHasSunkToThePile) {
    Make(0.2f);  // 0.4 s of sinking at half a unit a second
    pile->DriveGood();
    EXPECT_TRUE(fountain->IsPlaying());
    world.Step(20);
    EXPECT_TRUE(fountain->IsPlaying());
    world.Step(6);
    EXPECT_TRUE(water->WasGoDown());
    EXPECT_FALSE(fountain->IsPlaying()) << "stopped once the surface is down";
    const auto& lines = world->GetTrace().Lines();
    const auto down = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l["event"] == "oil_down"; });
    ASSERT_NE(down, lines.end());
    EXPECT_EQ((*down)["pile"], "Pile3");
    EXPECT_EQ((*down)["reached"], false);
}

TEST_F(OilPileTest, APocketAlreadyDownStopsTheFountainOnThePilesNextFrameAndDeactivatingStopsIt) {
    Make(-0.5f);
    pile->DriveGood();
    EXPECT_TRUE(water->WasGoDown());
    EXPECT_TRUE(fountain->IsPlaying());
    world.Step();
    EXPECT_FALSE(fountain->IsPlaying());

    water->m_topMarker->SetLocalPosition({0, 5, 0});
    pile->DriveGood();
    ASSERT_TRUE(fountain->IsPlaying());
    pile->OnDeactivated();
    EXPECT_FALSE(fountain->IsPlaying());
}

class FenceObjTest : public ::testing::Test {
protected:
    TestWorld world;
    engine::SceneObject& object = world->CreateObject("Fence");
    engine::SpriteRenderer& sprite = object.AddComponent<engine::SpriteRenderer>();
    Tamprig::FenceObj& fence = object.AddComponent<Tamprig::FenceObj>();

    FenceObjTest() {
        fence.m_spriteRenderer.Reset(&sprite);
        sprite.SetSize({3.0f, 0.4f});
    }
};

TEST_F(FenceObjTest, TheSegmentStartsAtTheFirstPostAndStretchesToTheSecond) {
    struct Case {
        glm::vec3 from, to;
        float scale_x;
        float width;
        float angle;  // read back in [0, 360)
    };
    const Case cases[] = {
        {{1, 2, 5}, {4, 6, -3}, 1.0f, 5.0f, glm::degrees(std::atan2(4.0f, 3.0f))},
        {{1, 2, 0}, {4, 6, 0}, 2.0f, 2.5f, glm::degrees(std::atan2(4.0f, 3.0f))},
        {{2, 1, 0}, {2, 1, 0}, 1.0f, 0.0f, 90.0f},    // the same point
        {{3, 1, 0}, {-1, 1, 0}, 1.0f, 4.0f, 180.0f},  // leftward
        {{0, 0, 0}, {1, -1, 0}, 1.0f, std::sqrt(2.0f), 315.0f},
    };
    for (const Case& c : cases) {
        object.GetTransform().SetLocalScale({c.scale_x, 1, 1});
        fence.Connect(c.from, c.to);
        EXPECT_NEAR(sprite.GetSize().x, c.width, 1e-4f);
        EXPECT_FLOAT_EQ(sprite.GetSize().y, 0.4f) << "the height stays";
        const glm::vec3 pos = object.GetTransform().GetPosition();
        EXPECT_NEAR(pos.x, c.from.x, 1e-5f);
        EXPECT_NEAR(pos.y, c.from.y, 1e-5f);
        EXPECT_FLOAT_EQ(pos.z, 0.0f);
        EXPECT_NEAR(object.GetTransform().GetEulerAngles().z, c.angle, 1e-3f);
    }
}

/// The explosion is read from the velocity each body gains in one frame against a reference
/// body pushed by the plain force.
class DiamondZoneTest : public ::testing::Test {
protected:
    TestWorld world;
    engine::SceneObject& zone_object = world->CreateObject("Diamond");
    DiamondZone& zone = zone_object.AddComponent<DiamondZone>();
    engine::RigidBody2D& reference = Body("Reference", {100, 100});

    DiamondZoneTest() { zone_object.GetTransform().SetPosition({1, 1, 0}); }

    engine::RigidBody2D& Body(const std::string& name, glm::vec2 pos) {
        engine::SceneObject& o = world->CreateObject(name, &zone_object);
        o.GetTransform().SetPosition({pos, 0});
        return o.AddComponent<engine::RigidBody2D>(engine::RigidBody2D::Settings{.gravityScale = 0});
    }
    /// Velocity gained per unit of the reference's push along x.
    glm::vec2 Push(engine::RigidBody2D& body) {
        reference.AddForce({zone.force, 0});
        world.Step();
        return body.GetVelocity() / reference.GetVelocity().x;
    }
};

TEST_F(DiamondZoneTest, TheForceFallsOffWithDistanceAndPullsInBeyondTheRadius) {
    zone.upliftModifer = 0;
    world.Step();
    struct Case {
        glm::vec2 offset;
        glm::vec2 expected;  // in units of force
    };
    const Case cases[] = {
        {{3, 4}, {0.0f, 0.0f}},     // at the radius
        {{6, 8}, {-0.6f, -0.8f}},   // twice the radius: -1 x force toward the centre
        {{0, 2.5f}, {0.0f, 0.5f}},  // half way
        {{0, 0}, {0.0f, 0.0f}},     // the centre: no direction
    };
    for (const Case& c : cases) {
        engine::RigidBody2D& body = Body("Fragment", glm::vec2(1, 1) + c.offset);
        world.Step();
        body.SetVelocity({0, 0});
        reference.SetVelocity({0, 0});
        zone.AddExplosionForce(body, zone.force, zone.GetTransform().GetPosition(), zone.radius, zone.upliftModifer);
        const glm::vec2 push = Push(body);
        EXPECT_NEAR(push.x, c.expected.x, 1e-3f) << c.offset.x << ", " << c.offset.y;
        EXPECT_NEAR(push.y, c.expected.y, 1e-3f) << c.offset.x << ", " << c.offset.y;
        world->Destroy(body.GetObject());
    }
}

TEST_F(DiamondZoneTest, TheUpliftAppliesEvenAtTheCentreAndVanishesWhenItEqualsTheRadius) {
    const std::pair<float, float> cases[] = {{2.5f, 0.5f}, {5.0f, 0.0f}, {-5.0f, 2.0f}};
    for (const auto& [uplift, expected_y] : cases) {
        zone.upliftModifer = uplift;
        engine::RigidBody2D& body = Body("Fragment", {1, 1});
        world.Step();
        body.SetVelocity({0, 0});
        reference.SetVelocity({0, 0});
        zone.AddExplosionForce(body, zone.force, zone.GetTransform().GetPosition(), zone.radius, uplift);
        const glm::vec2 push = Push(body);
        EXPECT_NEAR(push.x, 0.0f, 1e-4f) << uplift;
        EXPECT_NEAR(push.y, expected_y, 1e-3f) << uplift;
        world->Destroy(body.GetObject());
    }
}

TEST_F(DiamondZoneTest, DoExplosionPushesEveryFragmentInactiveOnesIncludedAndTracesTheCount) {
    zone.upliftModifer = 0;
    engine::RigidBody2D& near = Body("Near", {1, 2});
    Body("Hidden", {2, 1}).GetObject().SetActive(false);
    world.Step();
    zone.DoExplosion();
    world.Step();
    EXPECT_GT(near.GetVelocity().y, 0.0f);
    const auto& lines = world->GetTrace().Lines();
    const auto it = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l["event"] == "explosion"; });
    ASSERT_NE(it, lines.end());
    EXPECT_EQ((*it)["fragments"], 3) << "two fragments and the reference body under the zone";
}

/// A sheep at the origin and a wolf 3.5 units to its right under one parent, both puppets
/// whose one-shot animations last 0.5 s.
class WolfTest : public ::testing::Test {
protected:
    TestWorld world;
    engine::SceneObject& field = world->CreateObject("Field");
    Tamprig::Sheep& sheep = Character<Tamprig::Sheep>("Sheep", 0.0f);
    Tamprig::Wolf& wolf = Character<Tamprig::Wolf>("Wolf", 3.5f);
    engine::SceneObject& level_object = world->CreateObject("Level7");
    Tamprig::LevelEntity& level = level_object.AddComponent<Tamprig::LevelEntity>();
    Tamprig::ProtectSheepLevelHandler& handler = level_object.AddComponent<Tamprig::ProtectSheepLevelHandler>();

    WolfTest() {
        sheep.m_winAnim = "walk";
        sheep.m_loseAnim = "walk";
        wolf.m_preEatAnim = "jump";
        wolf.m_eatAnim = "walk";
        wolf.m_loseAnim = "jump";
        handler.m_sheep.Reset(&sheep);
        handler.m_wolf.Reset(&wolf);
        world.Step();
    }
    template <class T>
    T& Character(const std::string& name, float x) {
        engine::SceneObject& o = world->CreateObject(name, &field);
        o.GetTransform().SetLocalPosition({x, 0, 0});
        o.SetActive(false);
        auto& skel = o.AddComponent<engine::SkeletonAnimation>();
        skel.m_skeletonDataAsset = "Skeletons/Puppet";
        skel.m_sortingOrder = name == "Sheep" ? 4 : 9;
        o.SetActive(true);
        auto& helper = o.AddComponent<Tamprig::SkelHelper>();
        auto& c = o.AddComponent<T>();
        c.m_skelHelper.Reset(&helper);
        return c;
    }
    std::string Playing(Tamprig::Wolf& w) {
        auto* entry = w.m_skelHelper->GetSkel()->GetAnimationState()->GetCurrent(0);
        return entry ? entry->GetAnimation().m_name : "none";
    }
    float WolfX() { return wolf.GetTransform().GetLocalPosition().x; }
    std::vector<std::string> WolfSteps() {
        std::vector<std::string> out;
        for (const auto& l : world->GetTrace().Lines())
            if (l["event"] == "wolf") out.push_back(l["step"]);
        return out;
    }
};

TEST_F(WolfTest, TheWolfWaitsRunsToTheSheepsRightEatsAndTakesItsPlace) {
    handler.OnLevelFailed(level);
    EXPECT_EQ(wolf.m_skelHelper->GetSkel()->GetSortingOrder(), 5) << "drawn just in front of the sheep";
    world.Step(20);  // 0.33 s
    EXPECT_FLOAT_EQ(WolfX(), 3.5f);
    world.Step(2);
    EXPECT_LT(WolfX(), 3.5f);
    // 3 units at 15 units a second: 12 frames of running, never past the target.
    world.Step(11);
    EXPECT_NEAR(WolfX(), 0.5f, 1e-4f);
    for (int i = 0; i < 3 && Playing(wolf) != "jump"; ++i) world.Step();
    ASSERT_EQ(Playing(wolf), "jump") << "the pre-eat animation once it has arrived";

    world.Step(25);
    EXPECT_EQ(Playing(wolf), "jump");
    EXPECT_TRUE(sheep.GetObject().IsActiveSelf());
    world.Step(8);  // past the pre-eat animation's 0.5 s and the sheep's 0.5 s
    EXPECT_EQ(Playing(wolf), "walk") << "the eating loop follows the pre-eat animation";
    EXPECT_FALSE(sheep.GetObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(WolfX(), 0.0f) << "the wolf takes the sheep's place";
    std::vector<std::string> steps = WolfSteps();
    std::sort(steps.begin(), steps.end());
    EXPECT_EQ(steps, (std::vector<std::string>{"eat", "run", "took_place"}));
}

TEST_F(WolfTest, AWolfAlreadyBesideTheSheepEatsWithoutMoving) {
    wolf.GetTransform().SetLocalPosition({0.505f, 0, 0});
    handler.OnLevelFailed(level);
    world.Step(22);
    EXPECT_FLOAT_EQ(WolfX(), 0.505f);
    EXPECT_EQ(Playing(wolf), "jump");
}

TEST_F(WolfTest, AWonLevelCheersTheSheepAndTheWolfSulks) {
    handler.OnLevelFinished(level);
    EXPECT_EQ(Playing(wolf), "jump");
    EXPECT_TRUE(sheep.m_skelHelper->IsAnimationRunning());
    EXPECT_TRUE(sheep.m_skelHelper->GetSkel()->GetAnimationState()->GetCurrent(0)->GetLoop());
}

/// The same field at x 10 and a level at x 5 whose camera rig frames its one pile: the rig's
/// views are in the level's space, so the sheep stands at x 5 there.
class SheepViewTest : public WolfTest {
protected:
    engine::SceneObject& rig_object = world->CreateObject("Camera", &level_object);
    Tamprig::TransfromMovHelper& rig = rig_object.AddComponent<Tamprig::TransfromMovHelper>();
    engine::SceneObject& pile_object = world->CreateObject("Pile0", &level_object);
    Tamprig::PileEntity& pile = pile_object.AddComponent<Tamprig::PileEntity>();

    SheepViewTest() {
        level_object.GetTransform().SetPosition({5, 0, 0});
        field.GetTransform().SetPosition({10, 0, 0});
        pile.m_view.LocalPos = {0, 2, -10};
        pile.m_view.m_speedFactor = 1.2f;
        level.m_piles.emplace_back(&pile);
        level.m_moveHelper.Reset(&rig);
        rig.SetDesiredView(pile.m_view, true, -1);
    }
    float CameraX() { return rig.GetTransform().GetPosition().x; }
};

TEST_F(SheepViewTest, ALostLevelTurnsTheCameraSlowlyToTheSheepWhereTheWolfEndsUp) {
    handler.OnLevelFailed(level);
    // The first pile's own record now looks at the sheep, slowly; the rest of it stays.
    EXPECT_FLOAT_EQ(pile.m_view.LocalPos.x, 5.0f);
    EXPECT_FLOAT_EQ(pile.m_view.LocalPos.y, 2.0f);
    EXPECT_FLOAT_EQ(pile.m_view.LocalPos.z, -10.0f);
    EXPECT_FLOAT_EQ(pile.m_view.m_speedFactor, 0.25f);
    EXPECT_FLOAT_EQ(rig.GetView().LocalPos.x, 5.0f);
    EXPECT_FLOAT_EQ(rig.m_delayTimer, 0.25f);

    world.Step(14);  // 0.23 s: still waiting
    EXPECT_FLOAT_EQ(CameraX(), 5.0f);
    world.Step(3);
    EXPECT_GT(CameraX(), 5.0f) << "on its way once the delay is over";
    world.Step(180);
    EXPECT_FALSE(sheep.GetObject().IsActiveSelf());
    EXPECT_NEAR(wolf.GetTransform().GetPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(CameraX(), 10.0f, 0.01f) << "the camera rests on the wolf in the sheep's place";
}

TEST_F(SheepViewTest, AWonLevelTurnsToTheSheepAfterASecond) {
    handler.OnLevelFinished(level);
    EXPECT_FLOAT_EQ(pile.m_view.LocalPos.x, 5.0f);
    EXPECT_FLOAT_EQ(rig.m_delayTimer, 1.0f);
    world.Step(59);
    EXPECT_FLOAT_EQ(CameraX(), 5.0f);
    world.Step(180);
    EXPECT_NEAR(CameraX(), 10.0f, 0.01f);
    EXPECT_TRUE(sheep.GetObject().IsActiveSelf());
}

}  // namespace
