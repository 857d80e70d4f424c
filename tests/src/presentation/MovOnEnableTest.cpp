#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "src/presentation/MovOnEnable.h"
#include "src/presentation/VaskMovOnEnable.h"
#include "src/presentation/VaskUIMovOnEnable.h"
#include "tests/support/TestWorld.h"

namespace mov_on_enable_test {

constexpr glm::vec3 ORG{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 OUT{0.0f, -4.0f, 0.0f};

template <class T>
T& MakeMover(engine::World& world, float delay, float speed) {
    engine::SceneObject& object = world.CreateObject("Button");
    object.SetActive(false);
    object.GetTransform().SetLocalPosition(ORG);
    T& mover = object.AddComponent<T>();
    mover.m_delayTimer = delay;
    mover.m_speedFactor = speed;
    mover.m_offsetOut = OUT;
    object.SetActive(true);
    return mover;
}

template <class T>
class SlideInTest : public ::testing::Test {
protected:
    glm::vec3 Position(const T& mover) const { return mover.GetTransform().GetLocalPosition(); }
    vintrel::test::TestWorld world;
};

using Movers = ::testing::Types<Tamprig::MovOnEnable, VaskMovOnEnable>;
TYPED_TEST_SUITE(SlideInTest, Movers);

TYPED_TEST(SlideInTest, SlidesInSlidesOutAndKeepsItsFirstRestPosition) {
    auto& mover = MakeMover<TypeParam>(*this->world, 0.0f, 0.2f);
    EXPECT_EQ(this->Position(mover), ORG + OUT);
    this->world.Step(180);
    EXPECT_LT(glm::distance(this->Position(mover), ORG), 1e-3f);

    mover.SetOut();
    int frames = 0;
    while (mover.GetObject().IsActiveSelf() && frames < 600) {
        this->world.Step();
        ++frames;
    }
    EXPECT_FALSE(mover.GetObject().IsActiveSelf());
    EXPECT_LT(glm::distance(this->Position(mover), ORG + OUT), 0.05f) << "out again when it switches off";
    EXPECT_LE(mover.m_factor, 0.01f);

    mover.GetTransform().SetLocalPosition({7.0f, 0.0f, 0.0f});
    mover.GetObject().SetActive(true);
    EXPECT_EQ(this->Position(mover), ORG + OUT) << "the rest position is the first one";
}

TEST(SlideInDelay, TheToolkitCopyCountsItsDelayFasterBySpeed) {
    vintrel::test::TestWorld world;
    auto& game = MakeMover<Tamprig::MovOnEnable>(*world, 1.0f, 1.0f);
    auto& toolkit = MakeMover<VaskMovOnEnable>(*world, 1.0f, 1.0f);
    world.Step(36);  // 0.6 s: past the toolkit's 1 / 2.5 s, within the game's 1 s
    EXPECT_EQ(game.GetTransform().GetLocalPosition(), ORG + OUT);
    EXPECT_GT(toolkit.GetTransform().GetLocalPosition().y, OUT.y);
    world.Step(30);
    EXPECT_GT(game.GetTransform().GetLocalPosition().y, OUT.y);
}

TEST(UISlideIn, MovesTheAnchoredPositionAndActivateRestartsWithANewOffset) {
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Panel");
    object.SetActive(false);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition({10.0f, 20.0f});
    auto& mover = object.AddComponent<VaskUIMovOnEnable>();
    mover.m_offsetOut = {0.0f, -300.0f};
    mover.m_speedFactor = 0.2f;
    object.SetActive(true);
    EXPECT_EQ(mover.m_rectTM.Get(), &rect) << "its own rectangle";
    EXPECT_EQ(rect.GetAnchoredPosition(), glm::vec2(10.0f, -280.0f));
    world.Step(180);
    EXPECT_LT(glm::distance(rect.GetAnchoredPosition(), glm::vec2(10.0f, 20.0f)), 0.1f);

    mover.Activate({50.0f, 0.0f});
    EXPECT_EQ(rect.GetAnchoredPosition(), glm::vec2(10.0f, -280.0f)) << "enabled with the previous offset";
    world.Step(180);
    EXPECT_LT(glm::distance(rect.GetAnchoredPosition(), glm::vec2(60.0f, 20.0f)), 0.1f);

    mover.SetOut();
    world.Step(300);
    EXPECT_FALSE(object.IsActiveSelf());
    EXPECT_LT(glm::distance(rect.GetAnchoredPosition(), glm::vec2(60.0f, -280.0f)), 5.0f);
}

}  // namespace mov_on_enable_test
