#include "engine/render/ParticleSystem.h"

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "tests/engine/device/TempFolderTest.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace particle_system_test {

// Plays its target from OnUpdate, to see the system emit in that same frame.
class PlayDuringUpdate : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> m_target;

protected:
    void OnUpdate() override {
        if (m_target) m_target->Play();
    }
};

namespace {

using engine::ColorGradient;
using engine::FloatCurve;
using engine::Particle;
using engine::ParticleSystem;
using engine::SceneObject;
using ::testing::HasSubstr;
using Space = ParticleSystem::SimulationSpace;
using StopBehavior = ParticleSystem::StopBehavior;

constexpr float FRAME = 1.0f / 60.0f;

int Frames(float seconds) { return static_cast<int>(std::lround(seconds / FRAME)); }

// A system that does nothing unless told: no emission, no speed, long lives, a fixed seed,
// no play on awake. `configure` runs before the object becomes active.
ParticleSystem& MakeSystem(engine::World& world, const std::function<void(ParticleSystem&)>& configure = {},
                           SceneObject* parent = nullptr) {
    SceneObject& object = world.CreateObject("Fx", parent);
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.m_playOnAwake = false;
    system.m_useAutoRandomSeed = false;
    system.m_rateOverTime = 0;
    system.m_startSpeed = 0.0f;
    system.m_startLifetime = 100.0f;
    if (configure) configure(system);
    object.SetActive(true);
    return system;
}

void AddBurst(ParticleSystem& system, float count, float time = 0, int cycles = 1, float interval = 0.01f) {
    system.m_bursts.push_back({time, count, cycles, interval});
}

glm::vec3 WorldPosition(const ParticleSystem& system, const Particle& p) {
    return system.IsWorldSpace() ? p.position : system.GetTransform().TransformPoint(p.position);
}
glm::vec3 WorldVelocity(const ParticleSystem& system, const Particle& p) {
    return system.IsWorldSpace() ? p.velocity : system.GetTransform().TransformDirection(p.velocity);
}

testing::AssertionResult Near(glm::vec4 actual, glm::vec4 expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return testing::AssertionFailure() << "component " << i << ": " << actual[i] << " vs " << expected[i];
    return testing::AssertionSuccess();
}
testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    return Near(glm::vec4(actual, 0), glm::vec4(expected, 0), tolerance);
}

bool SameParticles(std::span<const Particle> a, std::span<const Particle> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Particle& p = a[i];
        const Particle& q = b[i];
        if (p.position != q.position || p.velocity != q.velocity || p.color != q.color || p.size != q.size ||
            p.rotation != q.rotation || p.age != q.age || p.lifetime != q.lifetime)
            return false;
    }
    return true;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& configure = {}, SceneObject* parent = nullptr) {
        return MakeSystem(*world, configure, parent);
    }
    // Steps until `seconds` of game time have passed since the test began.
    void StepUntil(float seconds) {
        while (m_frames < Frames(seconds)) {
            world.Step();
            ++m_frames;
        }
    }

    vintrel::test::TestWorld world;
    int m_frames = 0;
};

// ---- states ------------------------------------------------------------------------------

TEST_F(ParticleSystemTest, StoppedSystemPlaysUntilItsLastParticleDies) {
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.m_startLifetime = {0.3f, 0.6f};
        AddBurst(s, 20);
    });
    system.Play();
    world.Step();
    ASSERT_EQ(system.GetParticleCount(), 20u);

    system.Stop();
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying()) << "fading out still counts as playing";
    int frames = 0;
    while (system.IsAlive() && frames < 100) {
        EXPECT_TRUE(system.IsPlaying()) << "frame " << frames;
        world.Step();
        ++frames;
    }
    EXPECT_FALSE(system.IsAlive());
    EXPECT_FALSE(system.IsPlaying()) << "stops playing in the update where the last particle dies";
    EXPECT_GE(frames, Frames(0.3f) - 1) << "the particles lived on after Stop";
    EXPECT_LE(frames, Frames(0.6f) + 1);

    system.Stop();
    EXPECT_FALSE(system.IsPlaying()) << "stopping an empty system ends it at once";
}

TEST_F(ParticleSystemTest, StopAndClearKeepOrRemoveParticlesAndEmission) {
    struct Case {
        const char* name;
        std::function<void(ParticleSystem&)> act;
        std::size_t count_now;
        bool emitting;
        bool playing;
        std::size_t count_next_frame;  // one particle a frame while emitting
    };
    const std::vector<Case> cases = {
        {"Stop", [](ParticleSystem& s) { s.Stop(); }, 21, false, true, 21},
        {"Stop and clear", [](ParticleSystem& s) { s.Stop(true, StopBehavior::StopEmittingAndClear); }, 0, false, false, 0},
        {"Clear", [](ParticleSystem& s) { s.Clear(); }, 0, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = Make([](ParticleSystem& s) {
            s.m_rateOverTime = 60;
            AddBurst(s, 20);
        });
        system.Play();
        world.Step();
        ASSERT_EQ(system.GetParticleCount(), 21u);

        c.act(system);
        EXPECT_EQ(system.GetParticleCount(), c.count_now);
        EXPECT_EQ(system.IsEmitting(), c.emitting);
        EXPECT_EQ(system.IsPlaying(), c.playing);
        EXPECT_EQ(system.IsAlive(), c.count_now > 0);
        world.Step();
        EXPECT_EQ(system.GetParticleCount(), c.count_next_frame);
    }
}

TEST_F(ParticleSystemTest, PlayKeepsARunningSystemAndRestartsAStoppedOne) {
    ParticleSystem& system = Make([](ParticleSystem& s) {
        s.m_duration = 2;
        s.m_looping = false;
        AddBurst(s, 1);
    });
    system.Play();
    StepUntil(0.5f);
    system.Play();
    StepUntil(1.0f);
    EXPECT_NEAR(system.GetTime(), 1.0f, 0.01f) << "not restarted";
    EXPECT_EQ(system.GetParticleCount(), 1u);

    system.Stop();
    system.Play();
    EXPECT_TRUE(system.IsEmitting());
    EXPECT_EQ(system.GetTime(), 0.0f);
    world.Step();
    EXPECT_EQ(system.GetParticleCount(), 2u) << "the burst at 0 fires again";
}

TEST_F(ParticleSystemTest, PlayOnAwakeAndPlayDuringUpdateEmitInTheSameFrame) {
    ParticleSystem& awake = Make([](ParticleSystem& s) {
        s.m_playOnAwake = true;
        AddBurst(s, 2);
    });
    EXPECT_TRUE(awake.IsPlaying());

    ParticleSystem& later = Make([](ParticleSystem& s) { AddBurst(s, 3); });
    world->CreateObject("Trigger").AddComponent<PlayDuringUpdate>().m_target = later;
    world.Step();
    EXPECT_EQ(awake.GetParticleCount(), 2u);
    EXPECT_EQ(later.GetParticleCount(), 3u);
}

TEST_F(ParticleSystemTest, PlayStopAndClearWithChildrenReachTheWholeTree) {
    const auto three = [](ParticleSystem& s) { AddBurst(s, 3); };
    ParticleSystem& root = Make(three);
    ParticleSystem& child = Make(three, &root.GetObject());
    ParticleSystem& hidden = Make(three, &child.GetObject());
    hidden.GetObject().SetActive(false);

    root.Play(false);
    EXPECT_TRUE(root.IsEmitting());
    EXPECT_FALSE(child.IsEmitting());

    root.Play();
    EXPECT_TRUE(child.IsEmitting());
    EXPECT_TRUE(hidden.IsEmitting()) << "inactive children are played too";
    world.Step();
    EXPECT_EQ(child.GetParticleCount(), 3u);
    EXPECT_EQ(hidden.GetParticleCount(), 0u) << "an inactive system does not simulate";
    hidden.GetObject().SetActive(true);
    world.Step();
    EXPECT_EQ(hidden.GetParticleCount(), 3u);

    root.Stop();
    for (ParticleSystem* s : {&root, &child, &hidden}) EXPECT_FALSE(s->IsEmitting());

    root.Clear(false);
    EXPECT_FALSE(root.IsAlive(false));
    EXPECT_TRUE(root.IsAlive(true)) << "the children still have particles";
    EXPECT_FALSE(root.IsPlaying(false));
    EXPECT_TRUE(root.IsPlaying(true));

    root.Clear();
    EXPECT_EQ(child.GetParticleCount() + hidden.GetParticleCount(), 0u);
    EXPECT_FALSE(root.IsAlive(true));
    EXPECT_FALSE(root.IsPlaying(true));

    root.Play();
    world.Step();
    root.Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(root.IsAlive(true));
    EXPECT_FALSE(root.IsPlaying(true));
}

// ---- emission ----------------------------------------------------------------------------

TEST_F(ParticleSystemTest, RateEmitsItsShareOfEverySecond) {
    struct Case {
        float rate;
        float seconds;
        int expected;
    };
    for (const Case& c : {Case{10, 1, 10}, Case{2.5f, 2, 5}, Case{90, 0.5f, 45}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " per second for " << c.seconds << " s");
        vintrel::test::TestWorld fresh;
        ParticleSystem& system = MakeSystem(*fresh, [&](ParticleSystem& s) { s.m_rateOverTime = c.rate; });
        system.Play();
        fresh.Step(Frames(c.seconds));
        EXPECT_NEAR(static_cast<int>(system.GetParticleCount()), c.expected, 1);
    }
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesAndCycles) {
    struct Checkpoint {
        float seconds;
        std::size_t count;
    };
    struct Case {
        const char* name;
        std::function<void(ParticleSystem&)> configure;
        std::vector<Checkpoint> checkpoints;
    };
    const std::vector<Case> cases = {
        {"three cycles 0.2 s apart from 0.5 s",
         [](ParticleSystem& s) { AddBurst(s, 3, 0.5f, 3, 0.2f); },
         {{0.45f, 0}, {0.6f, 3}, {0.8f, 6}, {1.0f, 9}, {3.0f, 9}}},
        {"no cycle count repeats until the duration ends",
         [](ParticleSystem& s) {
             s.m_duration = 2;
             s.m_looping = false;
             AddBurst(s, 1, 0, 0, 0.5f);
         },
         {{0.25f, 1}, {1.25f, 3}, {4.0f, 4}}},
        {"a looping system fires again every loop",
         [](ParticleSystem& s) {
             s.m_duration = 1;
             AddBurst(s, 2, 0.25f);
         },
         {{0.2f, 0}, {0.5f, 2}, {1.5f, 4}, {2.5f, 6}}},
        {"two bursts after a start delay",
         [](ParticleSystem& s) {
             s.m_startDelay = 1;
             AddBurst(s, 1, 0);
             AddBurst(s, 4, 0.5f);
         },
         {{0.9f, 0}, {1.1f, 1}, {1.6f, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vintrel::test::TestWorld fresh;
        ParticleSystem& system = MakeSystem(*fresh, c.configure);
        system.Play();
        int frames = 0;
        for (const Checkpoint& point : c.checkpoints) {
            for (; frames < Frames(point.seconds); ++frames) fresh.Step();
            EXPECT_EQ(system.GetParticleCount(), point.count) << "at " << point.seconds << " s";
        }
    }
}

TEST_F(ParticleSystemTest, BurstCountsAreDrawnFromTheirRange) {
    ParticleSystem& system = Make([](ParticleSystem& s) { AddBurst(s, 0, 0, 20, 0.01f); });
    system.m_bursts[0].m_count = {2, 4};
    system.Play();
    StepUntil(0.5f);
    EXPECT_GT(system.GetParticleCount(), 40u);
    EXPECT_LT(system.GetParticleCount(), 80u);
}

TEST_F(ParticleSystemTest, NonLoopingSystemEndsAfterItsDuration) {
    for (const bool looping : {false, true}) {
        SCOPED_TRACE(looping ? "looping" : "not looping");
        vintrel::test::TestWorld fresh;
        ParticleSystem& system = MakeSystem(*fresh, [&](ParticleSystem& s) {
            s.m_duration = 1;
            s.m_looping = looping;
            s.m_rateOverTime = 20;
            s.m_startLifetime = 0.25f;
        });
        system.Play();
        fresh.Step(Frames(0.9f));
        EXPECT_TRUE(system.IsEmitting());
        fresh.Step(Frames(0.2f));
        EXPECT_EQ(system.IsEmitting(), looping);
        EXPECT_TRUE(system.IsPlaying()) << "the last particles still fade";
        fresh.Step(Frames(0.4f));
        EXPECT_EQ(system.IsPlaying(), looping);
        EXPECT_EQ(system.IsAlive(), looping);
        fresh.Step(Frames(2.0f));
        EXPECT_EQ(system.IsEmitting(), looping) << "a loop keeps going";
    }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEveryWayOfEmitting) {
    const std::vector<std::pair<const char*, std::function<void(ParticleSystem&)>>> sources = {
        {"burst", [](ParticleSystem& s) { AddBurst(s, 20); }},
        {"rate", [](ParticleSystem& s) { s.m_rateOverTime = 6000; }},
        {"emit", [](ParticleSystem& s) { s.Emit(20); }},
    };
    for (const auto& [name, source] : sources) {
        SCOPED_TRACE(name);
        ParticleSystem& system = Make([](ParticleSystem& s) {
            s.m_maxParticles = 5;
            s.m_startLifetime = 0.5f;
        });
        system.Play();
        source(system);
        world.Step(2);
        EXPECT_EQ(system.GetParticleCount(), 5u);
        source(system);
        world.Step();
        EXPECT_EQ(system.GetParticleCount(), 5u);
    }

    ParticleSystem& refilled = Make([](ParticleSystem& s) {
        s.m_maxParticles = 5;
        s.m_startLifetime = 0.5f;
        s.m_rateOverTime = 6000;
    });
    refilled.Play();
    world.Step(Frames(0.6f));
    EXPECT_EQ(refilled.GetParticleCount(), 5u) << "dead particles make room for new ones";
}

// ---- simulation --------------------------------------------------------------------------

TEST_F(ParticleSystemTest, WorldParticlesStayWhereBornLocalOnesMoveWithTheEmitter) {
    struct Case {
        Space space;
        glm::vec3 after_move;  // world position of the particle once the emitter moved by +3 x
    };
    // Emitter at (2, 0) turned 90 degrees: its +y is world -x, so the particle heads left.
    const float travelled = FRAME;  // moved in the second frame only
    for (const Case& c : {Case{Space::World, {2 - travelled, 0, 0}}, Case{Space::Local, {5 - travelled, 0, 0}}}) {
        SCOPED_TRACE(c.space == Space::World ? "world" : "local");
        ParticleSystem& system = Make([&](ParticleSystem& s) {
            s.m_simulationSpace = c.space;
            s.m_startSpeed = 1.0f;
            AddBurst(s, 1);
        });
        system.GetTransform().SetPosition({2, 0, 0});
        system.GetTransform().SetEulerAngles({0, 0, 90});
        system.Play();
        world.Step();
        ASSERT_EQ(system.GetParticleCount(), 1u);
        EXPECT_TRUE(Near(WorldVelocity(system, system.GetParticles()[0]), {-1, 0, 0}));

        system.GetTransform().SetPosition({5, 0, 0});
        world.Step();
        EXPECT_TRUE(Near(WorldPosition(system, system.GetParticles()[0]), c.after_move));
    }
}

TEST_F(ParticleSystemTest, GravityPullsDownInTheWorldWhicheverWayTheEmitterTurns) {
    struct Case {
        Space space;
        float turn;
    };
    for (const Case& c : {Case{Space::World, 0}, Case{Space::Local, 0}, Case{Space::Local, 180}, Case{Space::World, 90}}) {
        SCOPED_TRACE(testing::Message() << (c.space == Space::World ? "world" : "local") << " turned " << c.turn);
        ParticleSystem& system = Make([&](ParticleSystem& s) {
            s.m_simulationSpace = c.space;
            s.m_gravityModifier = 2;
            AddBurst(s, 1);
        });
        system.GetTransform().SetEulerAngles({0, 0, c.turn});
        system.Play();
        world.Step(Frames(1) + 1);  // born in the first frame, one second of fall after
        const Particle& p = system.GetParticles()[0];
        EXPECT_TRUE(Near(WorldVelocity(system, p), {0, -2 * 9.81f, 0}, 0.05f));
        EXPECT_NEAR(WorldPosition(system, p).y, -9.81f, 0.2f);
    }
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifetimeMultiplyTheStartValues) {
    const glm::vec4 start_color{1, 0.5f, 0.2f, 1};
    for (const bool over_lifetime : {true, false}) {
        SCOPED_TRACE(over_lifetime ? "on" : "off");
        ParticleSystem& system = Make([&](ParticleSystem& s) {
            s.m_startLifetime = 1.0f;
            s.m_startColor = start_color;
            s.m_startSize = 2.0f;
            if (over_lifetime) {
                s.m_colorOverLifetime = ColorGradient({{0, glm::vec4(1)}, {1, {0, 1, 1, 0}}});
                s.m_sizeOverLifetime = FloatCurve({{0, 1}, {0.5f, 2}, {1, 0}});
            }
            AddBurst(s, 1);
        });
        system.Play();
        world.Step();
        for (const auto& [frames, life] : {std::pair{Frames(0.25f), 0.25f}, std::pair{Frames(0.5f), 0.75f}}) {
            world.Step(frames);
            const Particle& p = system.GetParticles()[0];
            const float t = p.age / p.lifetime;
            ASSERT_NEAR(t, life, 0.02f);
            if (over_lifetime) {
                EXPECT_TRUE(Near(p.color, {1 - t, 0.5f, 0.2f, 1 - t}));
                EXPECT_NEAR(p.size, t < 0.5f ? 2 * (1 + 2 * t) : 2 * (2 - 4 * (t - 0.5f)), 1e-3f);
            } else {
                EXPECT_TRUE(Near(p.color, start_color));
                EXPECT_FLOAT_EQ(p.size, 2.0f);
            }
        }
    }
}

TEST(ParticleCurves, EvaluateBetweenKeysAndHoldTheEnds) {
    const FloatCurve curve({{0.6f, 3}, {0.2f, 1}, {1, 0}});  // sorted on the way in
    const ColorGradient gradient({{0.2f, {1, 0, 0, 1}}, {0.6f, {0, 0, 1, 0}}});
    struct Case {
        float t;
        float value;
        glm::vec4 color;
    };
    for (const Case& c : {Case{0, 1, {1, 0, 0, 1}}, Case{0.4f, 2, {0.5f, 0, 0.5f, 0.5f}}, Case{0.8f, 1.5f, {0, 0, 1, 0}},
                          Case{1, 0, {0, 0, 1, 0}}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f);
        EXPECT_TRUE(Near(gradient.Evaluate(c.t), c.color));
    }
    EXPECT_EQ(FloatCurve().Evaluate(0.5f), 1.0f) << "an empty curve leaves the start value";
    const FloatCurve step({{0, 0}, {0.5f, 0}, {0.5f, 1}, {1, 1}});
    EXPECT_EQ(step.Evaluate(0.49f), 0.0f);
    EXPECT_EQ(step.Evaluate(0.5f), 1.0f) << "the later of two keys at one t holds from there";
}

TEST(ParticleSeeds, SameSeedGivesIdenticalParticles) {
    const auto randomised = [](std::uint32_t seed) {
        return [seed](ParticleSystem& s) {
            s.m_randomSeed = seed;
            s.m_startLifetime = {1, 3};
            s.m_startSpeed = {1, 4};
            s.m_startSize = {0.5f, 1.5f};
            s.m_startRotation = {0, 360};
            s.m_startColor = {glm::vec4(0), glm::vec4(1)};
            s.m_shape.m_type = engine::ParticleShapeType::Cone;
            s.m_rateOverTime = 30;
            AddBurst(s, 10);
        };
    };
    vintrel::test::TestWorld world;
    ParticleSystem& a = MakeSystem(*world, randomised(42));
    ParticleSystem& b = MakeSystem(*world, randomised(42));
    ParticleSystem& c = MakeSystem(*world, randomised(43));
    for (ParticleSystem* s : {&a, &b, &c}) s->Play();
    world.Step(30);
    ASSERT_GT(a.GetParticleCount(), 10u);
    EXPECT_TRUE(SameParticles(a.GetParticles(), b.GetParticles()));
    EXPECT_FALSE(SameParticles(a.GetParticles(), c.GetParticles()));

    const std::vector<Particle> first_run(a.GetParticles().begin(), a.GetParticles().end());
    a.Stop(true, StopBehavior::StopEmittingAndClear);
    a.Play();
    world.Step(30);
    EXPECT_TRUE(SameParticles(a.GetParticles(), first_run)) << "a fixed seed restarts its sequence with every run";

    // Auto seeds come from the world's generator: equal worlds, equal runs; two systems differ.
    const auto auto_seeded = [&](ParticleSystem& s) {
        randomised(0)(s);
        s.m_useAutoRandomSeed = true;
    };
    vintrel::test::TestWorld first;
    vintrel::test::TestWorld second;
    ParticleSystem& first_a = MakeSystem(*first, auto_seeded);
    ParticleSystem& first_b = MakeSystem(*first, auto_seeded);
    ParticleSystem& second_a = MakeSystem(*second, auto_seeded);
    for (ParticleSystem* s : {&first_a, &first_b, &second_a}) s->Play();
    first.Step(30);
    second.Step(30);
    EXPECT_TRUE(SameParticles(first_a.GetParticles(), second_a.GetParticles()));
    EXPECT_FALSE(SameParticles(first_a.GetParticles(), first_b.GetParticles()));
}

// ---- assets ------------------------------------------------------------------------------

TEST(ParticleSystemAsset, FieldsLoadFromAPrefab) {
    vintrel::test::TestWorld world;
    const auto prefab_load = engine::Resources::Of(*world).LoadPrefab("Prefabs/Particles/Sparks");
    ASSERT_TRUE(prefab_load.Ok()) << prefab_load.Error();
    SceneObject* prefab = prefab_load.Value();
    const ParticleSystem* loaded = prefab->GetComponent<ParticleSystem>();
    ASSERT_NE(loaded, nullptr);
    const ParticleSystem& s = *loaded;
    EXPECT_FLOAT_EQ(s.m_duration, 2);
    EXPECT_FALSE(s.m_looping);
    EXPECT_FLOAT_EQ(s.m_startDelay, 0.5f);
    EXPECT_FALSE(s.m_playOnAwake);
    EXPECT_EQ(s.m_maxParticles, 50);
    EXPECT_FLOAT_EQ(s.m_startLifetime.min, 1);
    EXPECT_FLOAT_EQ(s.m_startLifetime.max, 2);
    EXPECT_TRUE(s.m_startSpeed.IsConstant());
    EXPECT_FLOAT_EQ(s.m_startSpeed.min, 3);
    EXPECT_FLOAT_EQ(s.m_startSize.max, 0.2f);
    EXPECT_FLOAT_EQ(s.m_startRotation.min, 45);
    EXPECT_TRUE(Near(s.m_startColor.min, {1, 0, 0, 1}));
    EXPECT_TRUE(Near(s.m_startColor.max, {1, 1, 0, 1}));
    EXPECT_FLOAT_EQ(s.m_gravityModifier, 0.5f);
    EXPECT_TRUE(s.IsWorldSpace());
    EXPECT_EQ(s.m_randomSeed, 7u);
    EXPECT_FALSE(s.m_useAutoRandomSeed);
    EXPECT_FLOAT_EQ(s.m_rateOverTime, 20);
    ASSERT_EQ(s.m_bursts.size(), 1u);
    EXPECT_FLOAT_EQ(s.m_bursts[0].m_time, 0.25f);
    EXPECT_FLOAT_EQ(s.m_bursts[0].m_count.max, 4);
    EXPECT_EQ(s.m_bursts[0].m_cycles, 3);
    EXPECT_FLOAT_EQ(s.m_bursts[0].m_interval, 0.1f);
    EXPECT_EQ(s.m_shape.m_type, engine::ParticleShapeType::Cone);
    EXPECT_FLOAT_EQ(s.m_shape.m_radius, 0.5f);
    EXPECT_FLOAT_EQ(s.m_shape.m_angle, 30);
    EXPECT_TRUE(Near(s.m_colorOverLifetime.Evaluate(0.5f), {1, 1, 1, 0.5f}));
    EXPECT_FLOAT_EQ(s.m_sizeOverLifetime.Evaluate(0.5f), 2);
    EXPECT_EQ(s.GetSortingLayerName(), "Effects");
    EXPECT_EQ(s.GetSortingOrder(), 3);

    // A copy keeps the fields; only the child plays on awake, the root after its delay.
    SceneObject& copy = world->Instantiate(*prefab);
    ParticleSystem& root = *copy.GetComponent<ParticleSystem>();
    ParticleSystem& smoke = *copy.Find("Smoke")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(root.IsPlaying());
    EXPECT_TRUE(smoke.IsPlaying());
    EXPECT_EQ(smoke.GetSortingLayerName(), "Default");
    root.Play(false);
    world.Step(Frames(0.4f));
    EXPECT_EQ(root.GetParticleCount(), 0u) << "start delay";
    world.Step(Frames(0.4f));
    EXPECT_GT(root.GetParticleCount(), 0u);
    EXPECT_EQ(root.m_sizeOverLifetime.GetKeys().size(), 3u);
}

class ParticleSystemAssetErrors : public engine::test::TempFolderTest {};

TEST_F(ParticleSystemAssetErrors, BadFieldsNameWhatIsWrong) {
    struct Case {
        const char* fields;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {R"("m_startSpeed": {"min": 3, "max": 1})", {"m_startSpeed", "above max"}},
        {R"("m_startSpeed": {"min": 1})", {"m_startSpeed", "expected a number or"}},
        {R"("m_startSize": "big")", {"m_startSize", "\"big\""}},
        {R"("m_startColor": {"min": "#FF0000", "mx": "#00FF00"})", {"m_startColor", "colour"}},
        {R"("m_startColor": {"min": "#FF0000", "max": "red"})", {"m_startColor.max", "red"}},
        {R"("m_sizeOverLifetime": [{"t": 0.5, "value": 1}, {"t": 0.2, "value": 2}])", {"m_sizeOverLifetime[1].t", "ascending"}},
        {R"("m_colorOverLifetime": [{"t": 1.5, "color": "#FFFFFF"}])", {"m_colorOverLifetime[0].t", "[0, 1]"}},
        {R"("m_colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}])", {"m_colorOverLifetime[0]", "\"t\""}},
        {R"("m_shape": {"m_type": "Sphere"})", {"m_shape.m_type", "Sphere", "Cone"}},
        {R"("m_simulationSpace": "Screen")", {"m_simulationSpace", "Screen", "World"}},
        {R"("m_bursts": [{"m_count": {"min": 5, "max": 2}}])", {"m_bursts[0].m_count", "above max"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.fields);
        const std::string path = "Prefabs/Broken" + std::to_string(i);
        std::filesystem::create_directories(m_folder / "Prefabs");
        std::ofstream(m_folder / (path + ".json"))
            << R"({"name": "Fx", "components": [{"type": "ParticleSystem", )" << c.fields << "}]}";
        vintrel::test::TestWorld world(m_folder.string());
        const auto prefab_load = engine::Resources::Of(*world).LoadPrefab(path);
        ASSERT_FALSE(prefab_load.Ok());
        const std::string& error = prefab_load.Error();
        for (const std::string& part : c.expected) EXPECT_THAT(error, HasSubstr(part));
    }
}

}  // namespace
}  // namespace particle_system_test
