#include "engine/skeletal/AnimationState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/skeletal/Skeleton.h"
#include "engine/skeletal/SkeletonData.h"

namespace {

using engine::skeletal::AnimationState;
using engine::skeletal::EventKey;
using engine::skeletal::Skeleton;
using engine::skeletal::SkeletonData;
using engine::skeletal::SkeletonDataPtr;
using engine::skeletal::TrackEntry;

// A root with an arm; "swing" (1 s) rotates and moves the arm and keys two events, "blink"
// (0.5 s) changes the arm slot's colour and attachment, "hop" (2 s) scales the root with a
// stepped key.
const char* const SKELETON = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 10}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body",
             "attachments": {"body": {"sprite": "Art/body"}}},
            {"name": "arm", "bone": "arm", "color": "#ffffffff", "attachment": "open",
             "attachments": {"open": {"sprite": "Art/arm"}, "shut": {"sprite": "Art/arm_shut", "x": 0.5}}}],
  "animations": {
    "swing": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}],
                                "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 2}]}},
              "events": [{"time": 0, "name": "start"}, {"time": 0.5, "name": "mid", "int": 3}]},
    "blink": {"slots": {"arm": {"color": [{"time": 0, "color": "#ffffffff"}, {"time": 0.5, "color": "#00000000"}],
                                "attachment": [{"time": 0.25, "name": "shut"}]}}},
    "hop": {"bones": {"root": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "stepped"}, {"time": 2, "x": 2, "y": 3}]}}}
  }})";

SkeletonDataPtr Data() {
    auto data = SkeletonData::Parse(nlohmann::json::parse(SKELETON));
    if (!data.Ok()) throw std::runtime_error(data.Error());
    return std::make_shared<const SkeletonData>(std::move(data).Value());
}

class AnimationStateTest : public ::testing::Test {
protected:
    SkeletonDataPtr data = Data();
    Skeleton skeleton{data};
    AnimationState state{data};
    std::vector<std::string> notices;  // "complete:<anim>" or "event:<name>"

    AnimationStateTest() {
        state.AddCompleteListener([this](TrackEntry& e) { notices.push_back("complete:" + e.GetAnimation().m_name); });
        state.AddEventListener([this](TrackEntry&, const EventKey& e) { notices.push_back("event:" + e.name); });
    }
    void Play(float seconds, float step = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) state.Update(step);
        state.Apply(skeleton);
    }
    const Skeleton::Bone& Arm() { return skeleton.GetBone(data->FindBone("arm")); }
    const char* Current(int track = 0) {
        TrackEntry* e = state.GetCurrent(track);
        return e ? e->GetAnimation().m_name.c_str() : "none";
    }
    int Count(const std::string& notice) { return static_cast<int>(std::count(notices.begin(), notices.end(), notice)); }
};

TEST_F(AnimationStateTest, KeyframesBlendLinearlyAddToTheSetupPoseAndHoldOutsideTheirRange) {
    struct Case {
        float time;
        float rotation;  // setup 10 + keyed offset
        float y;
    };
    const Case cases[] = {{0.0f, 10.0f, 0.0f}, {0.25f, 32.5f, 0.5f}, {0.5f, 55.0f, 1.0f}, {1.0f, 100.0f, 2.0f}};
    for (const Case& c : cases) {
        state.SetAnimation(0, "swing", false);
        state.Update(c.time);
        state.Apply(skeleton);
        EXPECT_NEAR(Arm().rotation, c.rotation, 1e-4f) << "at " << c.time;
        EXPECT_NEAR(Arm().position.x, 1.0f, 1e-5f) << "at " << c.time;
        EXPECT_NEAR(Arm().position.y, c.y, 1e-4f) << "at " << c.time;
    }
    state.Update(5.0f);  // a one-shot holds its last frame
    state.Apply(skeleton);
    EXPECT_NEAR(Arm().rotation, 100.0f, 1e-4f);
}

TEST_F(AnimationStateTest, ChildBonesFollowTheirParentInWorldSpace) {
    state.SetAnimation(0, "swing", false);
    state.Update(1.0f);
    state.Apply(skeleton);
    // The arm sits at (1, 2) in the root, rotated 100 degrees.
    const glm::mat3& world = Arm().world;
    EXPECT_NEAR(world[2].x, 1.0f, 1e-5f);
    EXPECT_NEAR(world[2].y, 2.0f, 1e-5f);
    EXPECT_NEAR(std::atan2(world[0].y, world[0].x), glm::radians(100.0f), 1e-4f);
}

TEST_F(AnimationStateTest, SteppedKeysHoldScalesMultiplyAndSlotsChangeColourAndAttachment) {
    state.SetAnimation(0, "hop", false);
    state.Update(1.5f);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.GetBone(0).scale, glm::vec2(1.0f, 1.0f)) << "stepped key holds until the next";
    state.Update(0.5f);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.GetBone(0).scale, glm::vec2(2.0f, 3.0f));

    const int arm = data->FindSlot("arm");
    state.SetAnimation(0, "blink", false);
    state.Update(0.2f);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.GetSlot(arm).attachment, "open") << "before its first key the setup attachment stays";
    EXPECT_NEAR(skeleton.GetSlot(arm).color.w, 0.6f, 1e-5f);
    state.Update(0.1f);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.GetSlot(arm).attachment, "shut");
    EXPECT_EQ(skeleton.GetBone(0).scale, glm::vec2(1.0f, 1.0f)) << "a replaced animation leaves the setup pose";
}

TEST_F(AnimationStateTest, LoopsCompleteOnEveryPlaythroughAndOneShotsOnce) {
    state.SetAnimation(0, "swing", true);
    Play(2.4f);
    EXPECT_EQ(Count("complete:swing"), 2);
    EXPECT_EQ(Count("event:start"), 3) << "the start event of every loop";
    EXPECT_EQ(Count("event:mid"), 2);
    EXPECT_EQ(state.GetCurrent(0)->GetCompleteCount(), 2);

    notices.clear();
    state.SetAnimation(0, "swing", false);
    Play(3.0f);
    EXPECT_EQ(notices, (std::vector<std::string>{"event:start", "event:mid", "complete:swing"}));
    EXPECT_TRUE(state.GetCurrent(0)->IsComplete());
}

TEST_F(AnimationStateTest, ALargeStepRaisesEveryEventAndCompletionInTimeOrder) {
    state.SetAnimation(0, "swing", true);
    state.Update(2.0f);
    EXPECT_EQ(notices, (std::vector<std::string>{"event:start", "event:mid", "complete:swing", "event:start", "event:mid",
                                                 "complete:swing", "event:start"}));
}

TEST_F(AnimationStateTest, AQueuedAnimationStartsItsDelayAfterTheEntryBeforeItEnds) {
    state.SetAnimation(0, "swing", false);
    state.AddAnimation(0, "blink", false, 0.5f);
    Play(1.45f);
    EXPECT_STREQ(Current(), "swing") << "the one-shot has ended but the delay has not";
    Play(0.1f);
    EXPECT_STREQ(Current(), "blink");
    EXPECT_NEAR(state.GetCurrent(0)->GetTrackTime(), 0.05f, 1e-4f) << "the rest of the step carries over";
}

TEST_F(AnimationStateTest, QueuingBehindALoopWaitsForTheLoopInProgressToFinish) {
    state.SetAnimation(0, "swing", true);
    Play(1.3f);
    state.AddAnimation(0, "hop", false, 0.0f);
    state.AddAnimation(0, "blink", true, 0.0f);
    Play(0.65f);
    EXPECT_STREQ(Current(), "swing");
    Play(0.1f);
    EXPECT_STREQ(Current(), "hop");
    EXPECT_EQ(Count("complete:swing"), 2);
    Play(2.0f);
    EXPECT_STREQ(Current(), "blink") << "the next queued entry follows the first playthrough";
}

TEST_F(AnimationStateTest, QueuingOnAnEmptyTrackWaitsOutTheDelayShowingTheSetupPose) {
    state.AddAnimation(1, "swing", false, 0.5f);
    Play(0.4f);
    EXPECT_NEAR(Arm().rotation, 10.0f, 1e-5f);
    EXPECT_TRUE(notices.empty());
    Play(0.2f);
    EXPECT_EQ(Count("event:start"), 1);
    EXPECT_GT(Arm().rotation, 10.0f);
}

TEST_F(AnimationStateTest, SetAnimationDropsTheQueueAndUnknownNamesAreRefused) {
    state.SetAnimation(0, "swing", false);
    state.AddAnimation(0, "blink", false, 0.0f);
    state.SetAnimation(0, "hop", false);
    Play(2.5f);
    EXPECT_STREQ(Current(), "hop");
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "fly", true, 0.0f), nullptr);
    EXPECT_STREQ(Current(), "hop") << "a refused name changes nothing";
}

TEST_F(AnimationStateTest, ListenersMaySetAnimationsAndRemoveThemselves) {
    AnimationState::ListenerId id = 0;
    id = state.AddCompleteListener([&](TrackEntry& e) {
        if (e.GetAnimation().m_name == "blink") state.SetAnimation(0, "hop", true);
        state.RemoveCompleteListener(id);
    });
    state.SetAnimation(0, "blink", false);
    Play(0.6f);
    EXPECT_STREQ(Current(), "hop");
    Play(2.0f);
    EXPECT_EQ(Count("complete:hop"), 1) << "the other listener still hears";
}

TEST(SkeletonDataTest, MalformedAssetsNameTheElementAndKey) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"bones": []})", "skeleton has no bones"},
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "bone \"a\": parent \"b\" is not an earlier bone"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bone \"a\" is defined twice"},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "bone \"a\": \"x\" must be a number"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "slot \"s\": bone \"b\" does not exist"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "x"}]})",
         "slot \"s\": attachment \"x\" is not one of its attachments"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"spin": []}}}}})",
         "animation \"m\", bone \"a\": \"spin\" is not rotate, translate or scale"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "animation \"m\", bone \"a\" rotate key 1: \"time\" must not be negative or go back"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [{"time": 0, "curve": "bezier"}]}}}}})",
         "\"curve\" must be \"linear\" or \"stepped\""},
    };
    for (const Case& c : cases) {
        const auto data = SkeletonData::Parse(nlohmann::json::parse(c.json));
        ASSERT_FALSE(data.Ok()) << c.json;
        EXPECT_NE(data.Error().find(c.message), std::string::npos) << c.json << " gave: " << data.Error();
    }
}

TEST(SkeletonDataTest, AnAnimationLastsUntilItsLastKey) {
    const SkeletonDataPtr data = Data();
    EXPECT_FLOAT_EQ(data->FindAnimation("swing")->m_duration, 1.0f);
    EXPECT_FLOAT_EQ(data->FindAnimation("blink")->m_duration, 0.5f);
    EXPECT_FLOAT_EQ(data->FindAnimation("hop")->m_duration, 2.0f);
}

}  // namespace
