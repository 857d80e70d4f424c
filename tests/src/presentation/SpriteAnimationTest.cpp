#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "src/presentation/TamprigSpriteAnimation.h"
#include "src/presentation/VaskSpriteAnimation.h"
#include "tests/support/TestWorld.h"

namespace sprite_animation_test {

engine::SpritePtr MakeSprite(const std::string& name) { return std::make_shared<engine::Sprite>(nullptr, name); }

template <class T>
class FlipBookTest : public ::testing::Test {
protected:
    // 0.11 s a frame: at 60 frames a second each sprite shows for 7 frames.
    T& MakeFlipBook(std::vector<engine::SpritePtr> sprites, bool loop) {
        engine::SceneObject& object = world->CreateObject("Spark");
        object.SetActive(false);
        renderer = &object.AddComponent<engine::SpriteRenderer>();
        T& anim = object.AddComponent<T>();
        anim.m_timer = 0.11f;
        anim.m_loop = loop;
        anim.m_list = std::move(sprites);
        object.SetActive(true);
        return anim;
    }
    std::string Shown() const { return renderer->GetSprite() ? renderer->GetSprite()->GetName() : ""; }

    vintrel::test::TestWorld world;
    engine::SpriteRenderer* renderer = nullptr;
};

using FlipBooks = ::testing::Types<Tamprig::TamprigSpriteAnimation, VaskSpriteAnimation>;
TYPED_TEST_SUITE(FlipBookTest, FlipBooks);

TYPED_TEST(FlipBookTest, LoopsThroughItsSpritesAndRestartsOnShowAnim) {
    auto& anim = this->MakeFlipBook({MakeSprite("a"), MakeSprite("b"), MakeSprite("c")}, true);
    EXPECT_EQ(anim.m_spriteRender.Get(), this->renderer) << "the renderer on its own object";
    EXPECT_EQ(this->Shown(), "a");
    const char* expected[] = {"a", "b", "c", "a", "b"};
    for (const char* name : expected) {
        this->world.Step(6);
        EXPECT_EQ(this->Shown(), name);
        this->world.Step();
    }
    anim.ShowAnim();
    EXPECT_EQ(this->Shown(), "a");
    EXPECT_EQ(anim.m_currentFrame, 0);
}

TYPED_TEST(FlipBookTest, WithoutLoopItSwitchesOffAfterTheLastSprite) {
    auto& anim = this->MakeFlipBook({MakeSprite("only")}, false);
    this->world.Step(6);
    EXPECT_TRUE(anim.GetObject().IsActiveSelf());
    EXPECT_EQ(this->Shown(), "only");
    this->world.Step();
    EXPECT_FALSE(anim.GetObject().IsActiveSelf());

    anim.ShowAnim();
    EXPECT_TRUE(anim.GetObject().IsActiveSelf()) << "ShowAnim brings it back";
}

TEST(FlipBookAuthoring, GameCopyKeepsASetRendererToolkitCopyRetakesItsOwn) {
    vintrel::test::TestWorld world;
    auto& elsewhere = world->CreateObject("Elsewhere").AddComponent<engine::SpriteRenderer>();
    engine::SceneObject& object = world->CreateObject("Spark");
    auto& own = object.AddComponent<engine::SpriteRenderer>();
    auto& game = object.AddComponent<Tamprig::TamprigSpriteAnimation>();
    auto& toolkit = object.AddComponent<VaskSpriteAnimation>();
    game.m_spriteRender.Reset(&elsewhere);
    toolkit.m_spriteRender.Reset(&elsewhere);
    game.OnValidate();
    toolkit.OnValidate();
    EXPECT_EQ(game.m_spriteRender.Get(), &elsewhere);
    EXPECT_EQ(toolkit.m_spriteRender.Get(), &own);
}

}  // namespace sprite_animation_test
