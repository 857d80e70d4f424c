#include "src/presentation/CombineEffect.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "src/presentation/ValidationHelper.h"
#include "src/presentation/VaskValidation.h"
#include "tests/support/TestWorld.h"

namespace combine_effect_test {

using Tamprig::CombineEffect;

// A group "Fx" with a burst of sparks on a child: 0.5 s of emission, particles living 0.3 s,
// so it plays for about 0.8 s after a Play.
class CombineEffectTest : public ::testing::Test {
protected:
    CombineEffectTest() {
        engine::SceneObject& fx = world->CreateObject("Fx");
        fx.SetActive(false);
        effect = &fx.AddComponent<CombineEffect>();
        engine::SceneObject& sparks = world->CreateObject("Sparks", &fx);
        system = &sparks.AddComponent<engine::ParticleSystem>();
        system->m_playOnAwake = false;
        system->m_looping = false;
        system->m_duration = 0.5f;
        system->m_rateOverTime = 40.0f;
        system->m_startLifetime = 0.3f;
        system->m_startSpeed = 0.0f;
        effect->OnValidate();
    }

    engine::SceneObject& Fx() const { return effect->GetObject(); }
    glm::vec3 Position() const { return Fx().GetTransform().GetPosition(); }

    vintrel::test::TestWorld world;
    CombineEffect* effect = nullptr;
    engine::ParticleSystem* system = nullptr;
};

TEST_F(CombineEffectTest, InactiveUntilPlayedAndResetsItselfOnceNothingPlays) {
    Fx().SetActive(true);
    world.Step();
    EXPECT_FALSE(Fx().IsActiveSelf()) << "an idle group switches itself off";

    effect->Play();
    EXPECT_TRUE(Fx().IsActiveSelf());
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_TRUE(system->IsPlaying());
    world.Step(30);
    EXPECT_TRUE(Fx().IsActiveSelf());
    EXPECT_GT(system->GetParticleCount(), 0u);

    // Never stopped: it resets when its systems have finished on their own.
    world.Step(60);
    EXPECT_FALSE(Fx().IsActiveSelf());
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(system->GetParticleCount(), 0u);
}

TEST_F(CombineEffectTest, StopLetsParticlesFinishThenResets) {
    effect->Play();
    world.Step(10);
    effect->Stop(false);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_GT(system->GetParticleCount(), 0u) << "live particles stay";
    world.Step();
    EXPECT_TRUE(Fx().IsActiveSelf()) << "still finishing";
    world.Step(30);
    EXPECT_FALSE(Fx().IsActiveSelf());

    // Played again from the start after a reset.
    effect->Play();
    EXPECT_TRUE(Fx().IsActiveSelf());
    EXPECT_TRUE(system->IsEmitting());
    EXPECT_EQ(system->GetTime(), 0.0f);
}

TEST_F(CombineEffectTest, PlayWhilePlayingChangesNothingAndStopResetRestarts) {
    effect->Play({1.0f, 2.0f, 0.0f}, nullptr);
    EXPECT_EQ(Position(), glm::vec3(1.0f, 2.0f, 0.0f));
    world.Step(10);
    const float time = system->GetTime();
    effect->Play({5.0f, 5.0f, 0.0f}, nullptr);
    EXPECT_EQ(Position(), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(system->GetTime(), time);

    effect->Stop(true);
    effect->Play({5.0f, 5.0f, 0.0f}, nullptr);
    EXPECT_EQ(Position(), glm::vec3(5.0f, 5.0f, 0.0f));
    EXPECT_EQ(system->GetTime(), 0.0f);
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(CombineEffectTest, StopWithResetEvenWhenNotMarkedPlaying) {
    system->Play();
    ASSERT_FALSE(effect->IsPlaying());
    effect->Stop(false);
    EXPECT_TRUE(system->IsEmitting()) << "not marked playing: left alone";
    effect->Stop(true);
    EXPECT_FALSE(system->IsEmitting());
}

TEST_F(CombineEffectTest, FollowsAnObjectAtAnOffsetUntilItIsGone) {
    engine::SceneObject& target = world->CreateObject("Target");
    target.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    effect->Play({0.0f, 1.0f, 0.0f}, &target.GetTransform());
    EXPECT_EQ(Position(), glm::vec3(3.0f, 1.0f, 0.0f));

    target.GetTransform().SetPosition({4.0f, -2.0f, 0.0f});
    world.Step();
    EXPECT_EQ(Position(), glm::vec3(4.0f, -1.0f, 0.0f));

    world->DestroyImmediate(target);
    world.Step();
    EXPECT_EQ(Position(), glm::vec3(4.0f, -1.0f, 0.0f));
    EXPECT_TRUE(effect->IsPlaying());

    // A plain Play forgets the follow and the offset.
    effect->Stop(true);
    effect->Play();
    EXPECT_FALSE(effect->m_followObj);
    EXPECT_EQ(effect->m_offsetPos, glm::vec3(0.0f));
}

TEST_F(CombineEffectTest, EmptyGroupPlaysThenResetsOnItsNextFrame) {
    effect->m_particles.clear();
    effect->Play();
    EXPECT_TRUE(Fx().IsActiveSelf());
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_FALSE(effect->IsAnyParticlePlaying());
    world.Step();
    EXPECT_FALSE(Fx().IsActiveSelf());
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(CombineEffectTest, AuthoringCollectsOwnAndActiveChildSystemsOnce) {
    auto& own = Fx().AddComponent<engine::ParticleSystem>();
    engine::SceneObject& off = world->CreateObject("Off", &Fx());
    off.SetActive(false);
    off.AddComponent<engine::ParticleSystem>();
    effect->m_validate = true;
    ASSERT_TRUE(effect->OnValidate());
    ASSERT_EQ(effect->m_particles.size(), 2u);
    EXPECT_EQ(effect->m_particles[0].Get(), &own);
    EXPECT_EQ(effect->m_particles[1].Get(), system);
    EXPECT_FALSE(effect->m_validate);

    effect->m_particles.clear();
    EXPECT_FALSE(effect->OnValidate()) << "the flag was used up";
    EXPECT_TRUE(effect->m_particles.empty());
}

template <class T>
void ExpectOneShotPerRequest(engine::World& world) {
    T& v = world.CreateObject("Authored").AddComponent<T>();
    EXPECT_TRUE(v.m_validate) << "requested from the start";
    EXPECT_TRUE(v.OnValidate());
    EXPECT_FALSE(v.OnValidate());
    v.m_validate = true;
    EXPECT_TRUE(v.OnValidate());
}

TEST(ValidationFlag, RunsTheSetUpOncePerRequest) {
    vintrel::test::TestWorld world;
    ExpectOneShotPerRequest<Tamprig::ValidationHelper>(*world);
    ExpectOneShotPerRequest<VaskValidation>(*world);
}

}  // namespace combine_effect_test
