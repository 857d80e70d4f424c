#include "src/game/PileTarget.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/LevelEntity.h"
#include "src/game/PileEntity.h"
#include "tests/support/TestWorld.h"

namespace pile_target_test {

using Tamprig::PileEntity;
using R = PileEntity::Result;

// The band painted on every pile of shipped levels is where the judgement says Perfect: with
// the ground line just inside either edge the release is Perfect, just outside it is Great
// below and Over above.
TEST(PileTargetTest, TheBandOnEveryShippedPileIsWhereTheReleaseIsPerfect) {
    for (const int id : {0, 3, 24, 49}) {
        SCOPED_TRACE("level " + std::to_string(id));
        vintrel::test::TestWorld world(VINTREL_ASSETS);
        engine::SceneObject* prefab =
            engine::Resources::Of(*world).LoadPrefab("Levels/Level" + std::to_string(id)).ValueOr(nullptr);
        ASSERT_NE(prefab, nullptr);
        auto* level = world->Instantiate(*prefab).GetComponent<Tamprig::LevelEntity>();
        ASSERT_NE(level, nullptr);
        level->SetUp();
        ASSERT_FALSE(level->m_piles.empty());
        for (const auto& ref : level->m_piles) {
            PileEntity& pile = *ref;
            SCOPED_TRACE(pile.GetObject().GetName());
            auto* target = pile.GetComponentInChildren<Tamprig::PileTarget>(true);
            ASSERT_NE(target, nullptr);
            const auto* band = target->GetObject().GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(band, nullptr);
            EXPECT_EQ(band->GetSortingOrder(), pile.m_spriteRenderer->GetSortingOrder() + 1) << "over its own pile only";

            // The band's drawn edges, in the pile's frame.
            const engine::Bounds box = band->GetBounds();
            const float bottom = pile.GetTransform().InverseTransformPoint(box.min).y;
            const float top = pile.GetTransform().InverseTransformPoint(box.max).y;
            ASSERT_GT(top, bottom);
            constexpr float EPSILON = 1e-3f;
            const std::pair<float, R> cases[] = {{bottom - EPSILON, R::Great},
                                                 {bottom + EPSILON, R::Perfect},
                                                 {top - EPSILON, R::Perfect},
                                                 {top + EPSILON, R::Over}};
            for (const auto& [depth, expected] : cases) {
                pile.m_holder->SetLocalPosition({0.0f, -depth, 0.0f});
                EXPECT_EQ(pile.GetResult(), expected) << "ground line at " << depth;
            }
            pile.m_holder->SetLocalPosition(glm::vec3(0.0f));
        }
    }
}

}  // namespace pile_target_test
