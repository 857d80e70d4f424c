#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/NullAudioOutput.h"

namespace {

using engine::AudioOutput;
using State = AudioOutput::SourceState;

// Each call from each state, as a sound card would take it: what cannot apply is ignored.
TEST(NullAudioOutputTest, CallsMoveASourceOnlyWhereTheyApply) {
    enum class Call { Start, Pause, Resume, Stop };
    struct Case {
        const char* name;
        std::vector<Call> before;
        Call call;
        State expected;
    };
    const Case cases[] = {
        {"start plays an idle source", {}, Call::Start, State::Playing},
        {"pause holds a playing one", {Call::Start}, Call::Pause, State::Paused},
        {"pause leaves an idle one idle", {}, Call::Pause, State::Idle},
        {"resume carries a paused one on", {Call::Start, Call::Pause}, Call::Resume, State::Playing},
        {"resume does not start an idle one", {}, Call::Resume, State::Idle},
        {"stop ends a paused one", {Call::Start, Call::Pause}, Call::Stop, State::Idle},
        {"start restarts a paused one", {Call::Start, Call::Pause}, Call::Start, State::Playing},
    };
    const auto clip = std::make_shared<engine::AudioClip>("tone", 1, 8000, 16, std::vector<std::uint8_t>(16, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NullAudioOutput output;
        const AudioOutput::SourceId source = output.CreateSource();
        auto apply = [&](Call call) {
            switch (call) {
                case Call::Start: output.Start(source, clip, 0.0); break;
                case Call::Pause: output.Pause(source); break;
                case Call::Resume: output.Resume(source); break;
                case Call::Stop: output.Stop(source); break;
            }
        };
        for (Call call : c.before) apply(call);
        apply(c.call);
        EXPECT_EQ(output.GetState(source), c.expected);
    }
}

TEST(NullAudioOutputTest, SourcesAreDistinctNonZeroAndGoneOnceDeleted) {
    engine::NullAudioOutput output;
    const auto clip = std::make_shared<engine::AudioClip>("tone", 1, 8000, 16, std::vector<std::uint8_t>(16, 0));
    const AudioOutput::SourceId first = output.CreateSource();
    const AudioOutput::SourceId second = output.CreateSource();
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);

    output.Start(first, clip, 0.0);
    output.Start(second, clip, 0.0);
    output.DeleteSource(first);
    EXPECT_EQ(output.GetState(first), State::Idle);
    EXPECT_EQ(output.GetState(second), State::Playing) << "deleting one source leaves the others";
    // A deleted id is not handed out again.
    EXPECT_NE(output.CreateSource(), first);
}

}  // namespace
