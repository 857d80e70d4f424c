#include "src/game/LevelEntityEditor.h"

#include <gtest/gtest.h>

#include "src/game/GroundPlane.h"
#include "src/game/PileEntity.h"
#include "tests/support/TestWorld.h"

namespace {

using Tamprig::LevelEntityEditor;

TEST(LevelEntityEditorTest, TheCacheFillsLazilyWithActivePilesAndFindsAnInactiveGround) {
    vintrel::test::TestWorld world;
    engine::SceneObject& level = world->CreateObject("Level5");
    auto& first = world->CreateObject("Pile0", &level).AddComponent<Tamprig::PileEntity>();
    engine::SceneObject& hidden = world->CreateObject("Hidden", &level);
    hidden.AddComponent<Tamprig::PileEntity>();
    hidden.SetActive(false);
    auto& second = world->CreateObject("Pile1", &level).AddComponent<Tamprig::PileEntity>();
    engine::SceneObject& ground_object = world->CreateObject("Ground", &level);
    auto& ground = ground_object.AddComponent<Tamprig::GroundPlane>();
    ground_object.SetActive(false);
    auto& editor = level.AddComponent<LevelEntityEditor>();

    EXPECT_TRUE(editor.m_piles.empty()) << "nothing is gathered until asked";
    editor.LazyInit();
    ASSERT_EQ(editor.m_piles.size(), 2u);
    EXPECT_EQ(editor.m_piles[0].Get(), &first);
    EXPECT_EQ(editor.m_piles[1].Get(), &second);
    EXPECT_EQ(editor.m_ground.Get(), &ground);

    world->CreateObject("Pile2", &level).AddComponent<Tamprig::PileEntity>();
    editor.LazyInit();
    EXPECT_EQ(editor.m_piles.size(), 2u) << "a filled cache is kept";
    editor.OnValidate();
    editor.LazyInit();
    EXPECT_EQ(editor.m_piles.size(), 3u) << "validating drops the cache";
}

}  // namespace
