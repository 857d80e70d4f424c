#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "src/presentation/MovEffect.h"
#include "tests/support/TestWorld.h"

namespace {

using START = EffectHelper::START;
using END = EffectHelper::END;
using TRIGGER = EffectHelper::TRIGGER;

constexpr float DT = 1.0f / 60.0f;
constexpr glm::vec3 FROM{0, 0, 0};
constexpr glm::vec3 TO{10, 0, 0};
// Particles live 0.2 s, so a member is done about 12 frames after it stops emitting.
constexpr float PARTICLE_LIFETIME = 0.2f;

EffectTrigger Trigger(TRIGGER type, float val, const std::string& target, int id) {
    EffectTrigger t;
    t.m_nTriggerType = type;
    t.m_val = val;
    t.m_effectName = target;
    t.m_effectID = id;
    return t;
}

/// An effect "Spell" with its markers and members built by the test, brought to life by Start.
class MovEffectTest : public ::testing::Test {
protected:
    MovEffectTest() : m_root(m_world->CreateObject("Spell")) {
        m_root.SetActive(false);  // the members are set before the effect is created
        m_effect = &m_root.AddComponent<MovEffect>();
        m_world->CreateObject("StartPos", &m_root);
        m_world->CreateObject("EndPos", &m_root);
    }

    EffectHelper& Member(const std::string& name) {
        engine::SceneObject& object = m_world->CreateObject(name, &m_root);
        auto& particles = object.AddComponent<engine::ParticleSystem>();
        particles.m_playOnAwake = false;
        particles.m_startLifetime = engine::MinMaxFloat(PARTICLE_LIFETIME);
        particles.m_rateOverTime = 60;
        EffectHelper& helper = object.AddComponent<EffectHelper>();
        helper.m_name = name;
        m_effect->m_spellHelpers.emplace_back(&helper);
        return helper;
    }
    void Start(float delay = 0) {
        m_root.SetActive(true);
        m_effect->SetFromToPos(FROM, TO);
        m_effect->Play(delay);
    }
    /// One frame of the world (particles move on) and of the effect, as its owner drives it.
    bool Frame() {
        m_world.Step();
        return m_effect->OnUpdate(DT);
    }
    /// Frames until `done` holds (at most `limit`); the count, or -1.
    template <class Pred>
    int FramesUntil(Pred done, int limit = 600) {
        for (int n = 1; n <= limit; ++n) {
            Frame();
            if (done()) return n;
        }
        return -1;
    }

    vintrel::test::TestWorld m_world;
    engine::SceneObject& m_root;
    MovEffect* m_effect = nullptr;
};

TEST_F(MovEffectTest, ADefaultMemberTravelsTheLineInOneSecondAndEndsThere) {
    EffectHelper& bolt = Member("Bolt");
    Start();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(bolt.GetTransform().GetPosition().x, 5.0f, 1e-3f);
    const int ended = FramesUntil([&] { return !bolt.m_running; });
    EXPECT_NEAR(30 + ended, 60, 1) << "ends after one second of running";
    EXPECT_NEAR(bolt.GetTransform().GetPosition().x, TO.x, 1e-4f);
    EXPECT_FALSE(m_effect->IsFinished()) << "its particles are still alive";
    const int finished = FramesUntil([&] { return m_effect->IsFinished(); });
    EXPECT_GT(finished, 1);
    EXPECT_LE(finished, static_cast<int>(PARTICLE_LIFETIME / DT) + 2);
}

TEST_F(MovEffectTest, AnAcceleratingMoveEndsOnArrivalAtItsEndPoint) {
    EffectHelper& bolt = Member("Bolt");
    bolt.m_vMovementFactor = {0, 2};
    bolt.m_endType = END::Move;
    bolt.m_endTime = 100;
    Start();
    for (int i = 0; i < 30; ++i) Frame();
    // Each frame moves at the speed before that frame's acceleration: dt² · n(n − 1) after n frames.
    EXPECT_NEAR(bolt.m_movementTimer, DT * DT * 30 * 29, 1e-4f);
    EXPECT_NEAR(bolt.GetTransform().GetPosition().x, TO.x * DT * DT * 30 * 29, 1e-3f);
    const int ended = FramesUntil([&] { return !bolt.m_running; });
    EXPECT_EQ(30 + ended, 61) << "n(n − 1) first reaches 3600 at n = 61";
    EXPECT_GE(bolt.m_movementTimer, 1.0f);
    EXPECT_EQ(bolt.GetTransform().GetPosition(), TO);
}

TEST_F(MovEffectTest, ATriggeredMemberStartsItsStateTimeAfterTheTrigger) {
    EffectHelper& caster = Member("Caster");
    caster.m_triggers = {Trigger(TRIGGER::Time, 0.25f, "Impact", 7)};
    EffectHelper& impact = Member("Impact");
    impact.m_startType = START::Trigger;
    impact.m_stateTime = 0.5f;
    Start();
    const int fired = FramesUntil([&] { return m_effect->IsTriggerActivated(7, false); });
    EXPECT_NEAR(fired * DT, 0.25f, DT);
    EXPECT_FALSE(impact.m_started);
    const int started = FramesUntil([&] { return impact.m_started; });
    EXPECT_GE(started * DT, 0.5f - 1e-4f);
    EXPECT_LE(started * DT, 0.5f + DT + 1e-4f);
    EXPECT_EQ(m_effect->GetActivatedTriggers().size(), 1u) << "reported once";
    EXPECT_TRUE(m_effect->GetActivatedTriggers().front().m_triggered);
}

TEST_F(MovEffectTest, ATriggerNamingNoMemberIsStillReported) {
    EffectHelper& caster = Member("Caster");
    caster.m_triggers = {Trigger(TRIGGER::Move, 0.5f, "Nobody", 3)};
    Start();
    const int fired = FramesUntil([&] { return m_effect->IsTriggerActivated(3, false); });
    EXPECT_EQ(fired, 30);
    EXPECT_TRUE(caster.m_triggered);
}

TEST_F(MovEffectTest, EndTriggersStartOrStopTheirTargetsAndAreNeverReported) {
    EffectHelper& caster = Member("Caster");
    caster.m_endTime = 0.2f;
    EffectTrigger stop = Trigger(TRIGGER::End, 0.7f, "Beam", 4);
    stop.m_stopEffect = true;
    caster.m_triggers = {stop, Trigger(TRIGGER::End, 0.7f, "Spark", 5)};
    EffectHelper& beam = Member("Beam");
    beam.m_endType = END::Trigger;
    EffectHelper& spark = Member("Spark");
    spark.m_startType = START::Trigger;
    Start();
    EXPECT_EQ(caster.m_triggers[0].m_effectID, -1) << "set up: end triggers carry no ID";
    EXPECT_EQ(caster.m_triggers[0].m_val, 0);
    EXPECT_FALSE(caster.m_triggers[0].m_startEffect);
    const int beam_ended = FramesUntil([&] { return beam.m_started && !beam.m_running; });
    EXPECT_NEAR(beam_ended * DT, 0.2f, 2 * DT);
    EXPECT_TRUE(spark.m_started || spark.m_triggered);
    Frame();
    EXPECT_TRUE(spark.m_started);
    EXPECT_TRUE(m_effect->GetActivatedTriggers().empty());
}

TEST_F(MovEffectTest, SoundMomentsAreMarkedAtTheirTimePositionOrEnd) {
    EffectHelper& bolt = Member("Bolt");
    EffectSoundTrigger at_time;
    at_time.m_val = 0.1f;
    EffectSoundTrigger halfway;
    halfway.m_nTriggerType = TRIGGER::Move;
    halfway.m_val = 0.5f;
    EffectSoundTrigger at_end;
    at_end.m_nTriggerType = TRIGGER::End;
    bolt.m_soundTriggers = {at_time, halfway, at_end};
    Start();
    const std::vector<EffectSoundTrigger>& sounds = bolt.m_soundTriggers;
    EXPECT_NEAR(FramesUntil([&] { return sounds[0].m_bSoundTriggered; }), 6, 1);
    EXPECT_FALSE(sounds[1].m_bSoundTriggered);
    EXPECT_NEAR(6 + FramesUntil([&] { return sounds[1].m_bSoundTriggered; }), 30, 1);
    EXPECT_FALSE(sounds[2].m_bSoundTriggered);
    FramesUntil([&] { return !bolt.m_running; });
    EXPECT_TRUE(sounds[2].m_bSoundTriggered);
}

TEST_F(MovEffectTest, AMemberNobodyStartsKeepsTheEffectFromFinishing) {
    Member("Bolt");
    Member("Waiting").m_startType = START::Trigger;
    Start();
    EXPECT_EQ(FramesUntil([&] { return m_effect->IsFinished(); }, 300), -1);
    EXPECT_TRUE(m_effect->IsPlaying());
}

TEST_F(MovEffectTest, APausedOrFinishedEffectDoesNothing) {
    EffectHelper& bolt = Member("Bolt");
    Start();
    Frame();
    m_effect->Pause();
    const float time = m_effect->m_time;
    const float along = bolt.m_movementTimer;
    EXPECT_TRUE(Frame());
    EXPECT_EQ(m_effect->m_time, time);
    EXPECT_EQ(bolt.m_movementTimer, along);
    m_effect->Resume();
    EXPECT_FALSE(Frame());
    m_effect->Stop();
    EXPECT_TRUE(m_effect->IsFinished());
    EXPECT_FALSE(m_root.IsActiveSelf());
    EXPECT_FALSE(bolt.m_started);
    EXPECT_EQ(bolt.m_movementTimer, 0);
    EXPECT_TRUE(m_effect->OnUpdate(DT));
}

TEST_F(MovEffectTest, TheDelayRunsOutBeforeAnythingMoves) {
    EffectHelper& bolt = Member("Bolt");
    Start(0.5f);
    const int started = FramesUntil([&] { return bolt.m_started; });
    EXPECT_NEAR(started * DT, 0.5f, 1.5f * DT);
}

TEST_F(MovEffectTest, CreationHandsTheMarkersToMembersAndHidesThem) {
    EffectHelper& own = Member("Own");
    engine::SceneObject& marker = m_world->CreateObject("OwnStart", &m_root);
    own.m_startMarker = &marker.GetTransform();
    EffectHelper& plain = Member("Plain");
    plain.m_scale = {2, 3, 1};
    m_root.SetActive(true);
    engine::Transform* start = &m_root.FindChild("StartPos")->GetTransform();
    engine::Transform* end = &m_root.FindChild("EndPos")->GetTransform();
    EXPECT_EQ(plain.m_startMarker.Get(), start);
    EXPECT_EQ(plain.m_endMarker.Get(), end);
    EXPECT_EQ(own.m_startMarker.Get(), &marker.GetTransform()) << "its own marker is kept";
    EXPECT_EQ(plain.m_lookAtMarker.Get(), nullptr) << "no LookPos child";
    EXPECT_FALSE(marker.IsActiveSelf());
    EXPECT_EQ(plain.GetTransform().GetLocalScale(), glm::vec3(2, 3, 1));
    EXPECT_EQ(m_effect->GetEffectHelperByName("Plain"), &plain);
    EXPECT_EQ(m_effect->GetEffectHelperByName("plain"), nullptr);
    EXPECT_EQ(m_effect->GetEffectHelperByIndex(0), &own);
    EXPECT_EQ(m_effect->GetEffectHelperByIndex(2), nullptr);
    EXPECT_EQ(m_effect->GetEffectHelperByIndex(-1), nullptr);
}

TEST_F(MovEffectTest, IsTriggerActivatedRemovesOnlyTheFirstMatch) {
    for (const int id : {3, 5, 3}) m_effect->m_activatedTriggers.push_back(Trigger(TRIGGER::Time, 0, "", id));
    EXPECT_FALSE(m_effect->IsTriggerActivated(4, true));
    EXPECT_TRUE(m_effect->IsTriggerActivated(3, true));
    ASSERT_EQ(m_effect->m_activatedTriggers.size(), 2u);
    EXPECT_EQ(m_effect->m_activatedTriggers[0].m_effectID, 5);
    EXPECT_EQ(m_effect->m_activatedTriggers[1].m_effectID, 3);
}

TEST_F(MovEffectTest, TheLineEndsFollowTheChosenPoints) {
    EffectHelper& member = Member("M");
    member.SetFromToPos({1, 0, 0}, {2, 0, 0});
    const struct {
        loc from, to;
        float want_from, want_to;
    } cases[] = {
        {loc::Invalid, loc::Invalid, 1, 2},
        {loc::FromPos, loc::ToPos, 1, 2},
        {loc::ToPos, loc::FromPos, 2, 1},
        {loc::ToPos, loc::ToPos, 2, 2},
        {static_cast<loc>(7), static_cast<loc>(7), 0, 0},
    };
    for (const auto& c : cases) {
        member.m_from = c.from;
        member.m_to = c.to;
        glm::vec3 from;
        glm::vec3 to;
        EXPECT_TRUE(member.GetPositionFromLoc(from, to));
        EXPECT_EQ(from.x, c.want_from) << static_cast<int>(c.from);
        EXPECT_EQ(to.x, c.want_to) << static_cast<int>(c.to);
    }
}

}  // namespace
