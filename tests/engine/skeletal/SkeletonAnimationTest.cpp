#include "engine/skeletal/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SkeletonAnimation;

class SkeletonAnimationTest : public ::testing::Test {
protected:
    vintrel::test::TestWorld world;

    SkeletonAnimation& Make(const std::string& asset, const std::string& animation = "walk") {
        engine::SceneObject& object = world->CreateObject("Puppet");
        object.SetActive(false);  // the fields are set before it is created
        auto& skel = object.AddComponent<SkeletonAnimation>();
        skel.m_skeletonDataAsset = asset;
        skel.m_animationName = animation;
        skel.m_sortingLayerName = "Default";
        skel.m_sortingOrder = 7;
        object.SetActive(true);
        return skel;
    }
    engine::SpriteRenderer& Slot(SkeletonAnimation& skel, std::size_t i) {
        return *skel.GetObject().FindChild("Slots")->GetChild(i).GetComponent<engine::SpriteRenderer>();
    }
};

TEST_F(SkeletonAnimationTest, SlotsAreDrawnInSlotOrderWithTheComponentsSortingAndTheTint) {
    SkeletonAnimation& skel = Make("Skeletons/Puppet");
    ASSERT_NE(skel.GetSkeleton(), nullptr);
    skel.GetSkeleton()->SetColor({0.5f, 1.0f, 1.0f, 1.0f});
    world.Step();
    engine::SceneObject* slots = skel.GetObject().FindChild("Slots");
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->GetChildCount(), 2u);
    EXPECT_EQ(slots->GetChild(0).GetName(), "body");
    EXPECT_EQ(slots->GetChild(1).GetName(), "head");
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Slot(skel, i).GetSortingOrder(), 7);
        EXPECT_EQ(Slot(skel, i).GetSortingLayerName(), "Default");
        EXPECT_NE(Slot(skel, i).GetSprite(), nullptr);
    }
    // Tint times the slot's own colour.
    EXPECT_NEAR(Slot(skel, 1).GetColor().x, 0.5f, 1e-5f);
    EXPECT_NEAR(Slot(skel, 1).GetColor().w, 128.0f / 255.0f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, TheSlotFollowsItsBoneAndTheAttachmentOffset) {
    SkeletonAnimation& skel = Make("Skeletons/Puppet", "");
    world.Step();
    // The head bone stands at (0, 1) turned 90 degrees, so the attachment's +0.5 x lies along +y.
    const engine::Transform& head = Slot(skel, 1).GetTransform();
    EXPECT_NEAR(head.GetLocalPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(head.GetLocalPosition().y, 1.5f, 1e-5f);
    EXPECT_NEAR(head.GetLocalEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, TheTimeScaleSetsThePaceAndZeroHoldsTheCharacter) {
    SkeletonAnimation& skel = Make("Skeletons/Puppet");
    skel.m_timeScale = 0.5f;
    world.Step(6);
    const float dt = world->GetTime().DeltaTime();
    EXPECT_NEAR(skel.GetAnimationState()->GetCurrent(0)->GetTrackTime(), 6 * dt * 0.5f, 1e-5f);
    skel.m_timeScale = 0.0f;
    const float held = skel.GetAnimationState()->GetCurrent(0)->GetTrackTime();
    world.Step(6);
    EXPECT_FLOAT_EQ(skel.GetAnimationState()->GetCurrent(0)->GetTrackTime(), held);
}

TEST_F(SkeletonAnimationTest, ABrokenOrMissingAssetIsReportedByNameAndLeavesNoState) {
    for (const std::string asset : {"Skeletons/Broken", "Skeletons/Nowhere"}) {
        SkeletonAnimation& skel = Make(asset);
        EXPECT_EQ(skel.GetAnimationState(), nullptr) << asset;
        const auto& lines = world.LogLines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(asset) != std::string::npos;
        })) << asset;
    }
    EXPECT_TRUE(std::any_of(world.LogLines().begin(), world.LogLines().end(), [](const std::string& l) {
        return l.find("slot \"s\": bone \"nowhere\" does not exist") != std::string::npos;
    }));
}

TEST_F(SkeletonAnimationTest, AnUnknownStartingAnimationIsReported) {
    SkeletonAnimation& skel = Make("Skeletons/Puppet", "fly");
    EXPECT_EQ(skel.GetAnimationState()->GetCurrent(0), nullptr);
    EXPECT_TRUE(std::any_of(world.LogLines().begin(), world.LogLines().end(),
                            [](const std::string& l) { return l.find("no animation \"fly\"") != std::string::npos; }));
}

}  // namespace
