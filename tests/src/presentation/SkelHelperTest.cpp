#include "src/presentation/SkelHelper.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/game/Helper.h"
#include "tests/support/TestWorld.h"

namespace {

using Tamprig::SkelAnimInfos;
using Tamprig::SkelHelper;

/// A puppet whose "walk" has the variants walk2 and walk3; every animation lasts 0.5 s.
class SkelHelperTest : public ::testing::Test {
protected:
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Puppet");
    engine::SkeletonAnimation& skel = MakeSkel();
    SkelHelper& helper = object.AddComponent<SkelHelper>();

    SkelHelperTest() { world.Step(); }  // the helper starts and listens for completions

    engine::SkeletonAnimation& MakeSkel() {
        object.SetActive(false);
        auto& s = object.AddComponent<engine::SkeletonAnimation>();
        s.m_skeletonDataAsset = "Skeletons/Puppet";
        object.SetActive(true);
        return s;
    }
    std::string Playing() { return skel.GetAnimationState()->GetCurrent(0)->GetAnimation().m_name; }
    void Seconds(float s) { world.Step(static_cast<int>(s / world->GetTime().FixedFrameTime() + 0.5f)); }
};

TEST_F(SkelHelperTest, VariantsAreChosenOnlyWithARecordAVariantCountAndADrawAboveTheChance) {
    struct Case {
        int extraCounter;
        float extraChance;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {2, -1.0f, {"walk", "walk2", "walk3"}},  // every draw considers a variant
        {2, 1.0f, {"walk"}},                     // no draw exceeds 1
        {0, -1.0f, {"walk"}},                    // no variants
    };
    for (const Case& c : cases) {
        helper.m_skelAnimInfos = {SkelAnimInfos{"walk", 1.0f, c.extraCounter, c.extraChance}};
        std::set<std::string> seen;
        for (int i = 0; i < 200; ++i) {
            helper.SetAnimation(0, "walk", true);
            seen.insert(Playing());
        }
        EXPECT_EQ(seen, c.expected) << c.extraCounter << " variants, chance " << c.extraChance;
    }
    helper.m_skelAnimInfos.clear();
    helper.SetAnimation(0, "walk", true);
    EXPECT_EQ(Playing(), "walk") << "a name without a record is never varied";
    EXPECT_FLOAT_EQ(skel.m_timeScale, 1.0f);
}

TEST_F(SkelHelperTest, EachAnimationPlaysAtItsOwnSpeed) {
    helper.m_skelAnimInfos = {SkelAnimInfos{"jump", 2.5f, 0, 0.5f}};
    helper.SetAnimation(0, "jump", false);
    EXPECT_FLOAT_EQ(skel.m_timeScale, 2.5f);
    EXPECT_FLOAT_EQ(helper.GetAnimTimeScaler("walk"), 1.0f);
    EXPECT_EQ(helper.GetAnimInfo("Jump"), nullptr) << "names match case-sensitively";
}

TEST_F(SkelHelperTest, FreezingHoldsTheCharacterAndUnfreezingResumesTheNewestSpeed) {
    helper.m_skelAnimInfos = {SkelAnimInfos{"jump", 2.0f, 0, 0.5f}, SkelAnimInfos{"walk", 3.0f, 0, 0.5f}};
    helper.SetAnimation(0, "jump", false);
    helper.OnFreeze();
    EXPECT_FLOAT_EQ(skel.m_timeScale, 0.0f);
    helper.SetAnimation(0, "walk", true);
    EXPECT_FLOAT_EQ(skel.m_timeScale, 0.0f) << "a frozen character stays still";
    helper.OnUnFreeze();
    EXPECT_FLOAT_EQ(skel.m_timeScale, 3.0f);

    helper.OnFreeze();
    helper.OnFreeze();  // records speed 0
    helper.OnUnFreeze();
    EXPECT_FLOAT_EQ(skel.m_timeScale, 0.0f);
}

TEST_F(SkelHelperTest, AOneShotRunsUntilItCompletesAndALoopKeepsRunning) {
    helper.SetAnimation(0, "jump", false);
    EXPECT_TRUE(helper.IsAnimationRunning());
    EXPECT_TRUE(Tamprig::Helper::IsSkelAnimationRunning(&skel));
    Seconds(0.4f);
    EXPECT_TRUE(helper.IsAnimationRunning());
    EXPECT_FALSE(helper.IsAnimationPlayedOnce());
    Seconds(0.2f);
    EXPECT_FALSE(helper.IsAnimationRunning());
    EXPECT_TRUE(helper.IsAnimationPlayedOnce());
    EXPECT_FALSE(Tamprig::Helper::IsSkelAnimationRunning(&skel));

    helper.SetAnimation(0, "walk", true);
    EXPECT_FALSE(helper.IsAnimationPlayedOnce()) << "a new animation starts unplayed";
    Seconds(1.2f);
    EXPECT_TRUE(helper.IsAnimationPlayedOnce());
    EXPECT_TRUE(helper.IsAnimationRunning()) << "loop completions leave it running";
    EXPECT_TRUE(Tamprig::Helper::IsSkelAnimationRunning(&skel));
    EXPECT_FALSE(Tamprig::Helper::IsSkelAnimationRunning(nullptr));
}

TEST_F(SkelHelperTest, AQueuedAnimationRunsAfterTheOneBeforeItAndTheColourCanBeRestored) {
    helper.SetAnimation(0, "jump", false);
    Seconds(0.6f);
    ASSERT_FALSE(helper.IsAnimationRunning());
    helper.AddAnimation(0, "walk", false, 0.25f);
    EXPECT_TRUE(helper.IsAnimationRunning()) << "queuing marks it running again";
    Seconds(0.2f);
    EXPECT_EQ(Playing(), "jump") << "walk waits out its delay";
    Seconds(0.2f);
    EXPECT_EQ(Playing(), "walk");
    EXPECT_TRUE(Tamprig::Helper::IsSkelAnimationRunning(&skel));
    Seconds(0.5f);
    EXPECT_FALSE(helper.IsAnimationRunning());
    EXPECT_FALSE(Tamprig::Helper::IsSkelAnimationRunning(&skel));

    const glm::vec4 red{1, 0, 0, 1};
    helper.SetColor(red);
    EXPECT_EQ(skel.GetSkeleton()->GetColor(), red);
    helper.ResetColor();
    EXPECT_EQ(skel.GetSkeleton()->GetColor(), helper.GetOrgColor());
    EXPECT_EQ(helper.GetColor(), red) << "the colour last set is kept";
}

TEST(SkelHelperWithoutStateTest, SetAnimationBeforeTheRuntimeExistsChangesNothing) {
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Empty");
    object.AddComponent<engine::SkeletonAnimation>();  // no asset: no animation state
    SkelHelper& helper = object.AddComponent<SkelHelper>();
    world.Step();
    helper.SetAnimation(0, "walk", true);
    EXPECT_FALSE(helper.IsAnimationRunning());
    EXPECT_FALSE(Tamprig::Helper::IsSkelAnimationRunning(helper.GetSkel()));
}

}  // namespace
