#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/internal/WorldInternals.h"
#include "src/app/VaskCategoryPool.h"
#include "src/app/VaskObjectPool.h"
#include "tests/support/TestWorld.h"

namespace {

/// A world with a "Coin" template and a pool object to put a pool on.
class VaskObjectPoolTest : public ::testing::Test {
protected:
    VaskObjectPoolTest() : m_template(engine::WorldInternals::CreateTemplate(*m_world, "Coin")) {}

    VaskObjectPool& NewPool(int count, bool auto_return, int step = 5, bool visual = false) {
        VaskObjectPool& pool = m_world->CreateObject("Pool").AddComponent<VaskObjectPool>();
        pool.m_autoReturn = auto_return;
        pool.m_step = step;
        pool.m_visual = visual;
        pool.SetUpPool(*m_template, count);
        return pool;
    }
    static std::vector<std::string> Names(const VaskObjectPool& pool) {
        std::vector<std::string> names;
        for (const auto& ref : pool.m_list) names.push_back(ref->GetName());
        return names;
    }

    vintrel::test::TestWorld m_world;
    std::unique_ptr<engine::SceneObject> m_template;
};

TEST_F(VaskObjectPoolTest, CopiesAreInactiveChildrenOfThePool) {
    VaskObjectPool& pool = NewPool(3, true);
    ASSERT_EQ(pool.m_list.size(), 3u);
    for (const auto& ref : pool.m_list) {
        EXPECT_FALSE(ref->IsActiveSelf());
        EXPECT_EQ(ref->GetParent(), &pool.GetObject());
    }
    EXPECT_EQ(pool.m_count, 3);
}

TEST_F(VaskObjectPoolTest, AutoReturnReusesInactiveObjectsAndGrowsWhenAllAreInUse) {
    VaskObjectPool& pool = NewPool(2, true, 3);
    engine::SceneObject& first = pool.Get();
    EXPECT_EQ(&pool.Get(), &first) << "still inactive, so still free";
    first.SetActive(true);
    engine::SceneObject& second = pool.Get();
    EXPECT_NE(&second, &first);
    second.SetActive(true);

    engine::SceneObject& third = pool.Get();
    EXPECT_EQ(pool.m_list.size(), 5u) << "grew by m_step";
    EXPECT_EQ(pool.m_count, 5);
    EXPECT_EQ(&third, pool.m_list[2].Get());

    first.SetActive(false);  // done with it: free again
    EXPECT_EQ(&pool.Get(), &first);
    pool.Return(&second);
    EXPECT_TRUE(second.IsActiveSelf()) << "Return changes nothing on an auto-return pool";
    EXPECT_EQ(pool.m_list.size(), 5u);
}

TEST_F(VaskObjectPoolTest, AutoReturnGrowsByOneWithoutAStep) {
    VaskObjectPool& pool = NewPool(1, true, 0);
    pool.Get().SetActive(true);
    pool.Get();
    EXPECT_EQ(pool.m_list.size(), 2u);
    EXPECT_EQ(pool.m_count, 2);
}

TEST_F(VaskObjectPoolTest, AVisualPoolNeverGrowsAndHandsOutItsFirstObjectAgain) {
    VaskObjectPool& pool = NewPool(2, true, 5, true);
    pool.Get().SetActive(true);
    pool.Get().SetActive(true);
    EXPECT_EQ(&pool.Get(), pool.m_list.front().Get());
    EXPECT_EQ(pool.m_list.size(), 2u);
}

TEST_F(VaskObjectPoolTest, ATakenObjectComesBackInactiveUnderThePoolAtTheEnd) {
    VaskObjectPool& pool = NewPool(2, false);
    engine::SceneObject& taken = pool.Get();
    EXPECT_EQ(pool.m_list.size(), 1u);
    taken.GetTransform().SetParent(nullptr);
    taken.SetActive(true);

    pool.Return(&taken);
    EXPECT_FALSE(taken.IsActiveSelf());
    EXPECT_EQ(taken.GetParent(), &pool.GetObject());
    EXPECT_EQ(pool.m_list.back().Get(), &taken);
    pool.Return(nullptr);
    EXPECT_EQ(pool.m_list.size(), 2u);
}

TEST_F(VaskObjectPoolTest, AReturnToAFullPoolDestroysTheObject) {
    VaskObjectPool& pool = NewPool(1, false);
    engine::SceneObject& extra = m_world->Instantiate(*m_template);
    const engine::Ref<engine::SceneObject> handle(extra);
    pool.Return(&extra);
    EXPECT_EQ(extra.GetParent(), nullptr);
    m_world.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(pool.m_list.size(), 1u);
}

TEST_F(VaskObjectPoolTest, AnEmptyPoolGrowsByItsStepOrHasNothingToHandOut) {
    VaskObjectPool& growing = NewPool(0, false, 2);
    growing.Get();
    EXPECT_EQ(growing.m_count, 2);
    EXPECT_EQ(growing.m_list.size(), 1u);

    VaskObjectPool& fixed = NewPool(0, false, 0);
    EXPECT_THROW(fixed.Get(), std::out_of_range);
}

TEST_F(VaskObjectPoolTest, SetUpRebuildsFromTheChildrenToTheCapacity) {
    VaskObjectPool& pool = NewPool(0, false);
    pool.m_count = 3;
    pool.SetUpPool(false);
    EXPECT_EQ(Names(pool), (std::vector<std::string>{"Coin-1", "Coin-2", "Coin-3"}));
    const engine::Ref<engine::SceneObject> front = pool.m_list.front();
    pool.m_count = 2;
    pool.SetUpPool(false);
    EXPECT_EQ(Names(pool), (std::vector<std::string>{"Coin-2", "Coin-3"})) << "dropped from the front";
    m_world.Step();
    EXPECT_FALSE(front);
    pool.SetUpPool(true);
    EXPECT_EQ(Names(pool), (std::vector<std::string>{"Coin-1", "Coin-2"})) << "editor: all new";
    EXPECT_EQ(pool.GetObject().GetChildCount(), 2u);
}

TEST_F(VaskObjectPoolTest, ResetKeepsTheBackOrStartsOver) {
    VaskObjectPool& pool = NewPool(0, false);
    pool.m_count = 4;
    pool.SetUpPool(false);
    pool.ResetPool(2, false);
    EXPECT_EQ(Names(pool), (std::vector<std::string>{"Coin-3", "Coin-4"}));
    const engine::Ref<engine::SceneObject> kept = pool.m_list.front();
    pool.ResetPool(3, true);
    EXPECT_EQ(pool.m_list.size(), 3u);
    for (const auto& ref : pool.m_list) EXPECT_NE(ref.Get(), kept.Get()) << "all fresh copies";
    EXPECT_EQ(pool.m_count, 3);
}

TEST_F(VaskObjectPoolTest, LoadedWithItsSceneThePoolListsItsChildren) {
    engine::SceneObject& object = m_world->CreateObject("Pool");
    for (const char* name : {"A", "B"}) m_world->CreateObject(name, &object).SetActive(false);
    VaskObjectPool& pool = object.AddComponent<VaskObjectPool>();
    EXPECT_EQ(Names(pool), (std::vector<std::string>{"A", "B"}));
    pool.DisableAll();
}

TEST_F(VaskObjectPoolTest, CreatePoolMakesANamedPoolUnderAParent) {
    engine::SceneObject& parent = m_world->CreateObject("Pools");
    VaskObjectPool& pool = VaskObjectPool::CreatePool(*m_template, 2, &parent.GetTransform(), false);
    EXPECT_EQ(pool.GetName(), "CoinPool");
    EXPECT_EQ(pool.GetObject().GetParent(), &parent);
    EXPECT_EQ(Names(pool), (std::vector<std::string>{"Coin-1", "Coin-2"}));
}

TEST_F(VaskObjectPoolTest, ACopyWithoutATemplateIsRefusedByName) {
    VaskObjectPool& pool = m_world->CreateObject("Empty").AddComponent<VaskObjectPool>();
    pool.m_autoReturn = false;
    try {
        pool.Get();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"Empty\" has no m_template"), std::string::npos) << e.what();
    }
}

TEST_F(VaskObjectPoolTest, ACategoryPoolFindsItsPoolsByTemplateName) {
    auto dust = engine::WorldInternals::CreateTemplate(*m_world, "Dust");
    engine::SceneObject& root = m_world->CreateObject("Pools");
    VaskCategoryPool& category = root.AddComponent<VaskCategoryPool>();
    category.m_templates = {engine::Ref<engine::SceneObject>(*m_template), engine::Ref<engine::SceneObject>(*dust)};
    category.m_poolSettings = {.m_count = 2, .m_step = 1, .m_autoReturn = false, .m_visual = false};
    category.CreatePools();
    ASSERT_EQ(category.m_pools.size(), 2u);
    engine::SceneObject& coin = category.Get("Coin");
    EXPECT_EQ(coin.GetName(), "Coin-1");
    EXPECT_FALSE(category.m_pools.at("Coin")->m_autoReturn) << "settings copied";
    category.Return("Coin", &coin);
    EXPECT_EQ(category.m_pools.at("Coin")->m_list.size(), 2u);
    EXPECT_THROW(category.Get("Spark"), std::out_of_range);
    EXPECT_THROW(category.Return("Spark", &coin), std::out_of_range);
}

TEST_F(VaskObjectPoolTest, TwoPoolsOfOneTemplateInACategoryAreRefused) {
    engine::SceneObject& root = m_world->CreateObject("Pools");
    VaskObjectPool::CreatePool(*m_template, 1, &root.GetTransform(), false);
    VaskObjectPool::CreatePool(*m_template, 1, &root.GetTransform(), false);
    root.SetActive(false);  // so that adding it does not run its set-up yet
    VaskCategoryPool& category = root.AddComponent<VaskCategoryPool>();
    try {
        category.SetUp(false);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("two pools of the template \"Coin\""), std::string::npos) << e.what();
    }
}

}  // namespace
