#include "src/presentation/SkelHelperRandomAnim.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/TestWorld.h"

namespace {

using Tamprig::SkelHelperRandomAnim;

TEST(SkelHelperRandomAnimTest, StartsOneLoopingAnimationOfItsListAndNothingWithoutOne) {
    vintrel::test::TestWorld world;
    auto make = [&](std::vector<std::string> list) -> engine::SkeletonAnimation& {
        engine::SceneObject& o = world->CreateObject("Puppet");
        o.SetActive(false);
        auto& skel = o.AddComponent<engine::SkeletonAnimation>();
        skel.m_skeletonDataAsset = "Skeletons/Puppet";
        o.AddComponent<SkelHelperRandomAnim>().m_randomList = std::move(list);
        o.SetActive(true);
        return skel;
    };
    std::set<std::string> seen;
    std::vector<engine::SkeletonAnimation*> puppets;
    for (int i = 0; i < 40; ++i) puppets.push_back(&make({"walk", "jump"}));
    engine::SkeletonAnimation& empty = make({});
    world.Step();
    for (auto* skel : puppets) {
        const auto* entry = skel->GetAnimationState()->GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->GetLoop());
        seen.insert(entry->GetAnimation().m_name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"walk", "jump"}));
    EXPECT_EQ(empty.GetAnimationState()->GetCurrent(0), nullptr);
}

}  // namespace
