#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

using engine::Routine;

namespace {

/// Records "<label>@<frame>" whenever a routine step runs; its late and draw hooks mark
/// where the frame is, so the resume points can be told apart.
class Host : public engine::Component {
public:
    std::vector<std::string> log;
    void Mark(const std::string& label) { log.push_back(label + "@" + std::to_string(GetWorld().GetTime().FrameCount())); }

protected:
    void OnLateUpdate() override { log.push_back("late"); }
    void OnImmediateDraw() override { log.push_back("draw"); }
};

using Log = std::vector<std::string>;

Routine TwoFrames(Host& h) {
    h.Mark("a");
    co_await engine::NextFrame{};
    h.Mark("b");
    co_await engine::NextFrame{};
    h.Mark("c");
}

// Members are initialised in declaration order; keep the world first.
class RoutineFixture : public ::testing::Test {
protected:
    vintrel::test::TestWorld world;
    Host& host = world->CreateObject("Host").AddComponent<Host>();

    Log StepAndTake(int frames = 1) {
        world.Step(frames);
        return std::exchange(host.log, {});
    }
};

TEST_F(RoutineFixture, RunsAtOnceToItsFirstWaitThenOnceAFrame) {
    host.StartRoutine(TwoFrames(host));
    EXPECT_EQ(host.log, (Log{"a@0"}));  // before any frame
    host.log.clear();
    EXPECT_EQ(StepAndTake(), (Log{"b@0", "late", "draw"}));
    EXPECT_EQ(StepAndTake(), (Log{"c@1", "late", "draw"}));
    EXPECT_EQ(world->GetRoutines().CountFor(host), 0u);
}

Routine EndOfFrameWaits(Host& h) {
    co_await engine::EndOfFrame{};
    h.Mark("end");
    co_await engine::EndOfFrame{};
    h.Mark("end");
}

TEST_F(RoutineFixture, EndOfFrameResumesAfterDrawingOncePerFrame) {
    host.StartRoutine(EndOfFrameWaits(host));
    EXPECT_EQ(StepAndTake(), (Log{"late", "draw", "end@0"}));
    EXPECT_EQ(StepAndTake(), (Log{"late", "draw", "end@1"}));
}

Routine WaitSeconds(Host& h, float seconds) {
    co_await engine::Seconds{seconds};
    h.Mark("done");
}

TEST_F(RoutineFixture, SecondsCountScaledGameTime) {
    struct Case {
        float seconds;
        float time_scale;
        int frames_until_done;  // at 1/60 s a frame
    };
    for (const Case& c : {Case{0.5f, 1.0f, 30}, Case{0.5f, 0.5f, 60}, Case{0.0f, 1.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << "s at scale " << c.time_scale);
        vintrel::test::TestWorld w;
        Host& h = w->CreateObject("H").AddComponent<Host>();
        w->GetTime().SetTimeScale(c.time_scale);
        h.StartRoutine(WaitSeconds(h, c.seconds));
        int frames = 0;
        while (std::find_if(h.log.begin(), h.log.end(), [](auto& s) { return s.rfind("done", 0) == 0; }) == h.log.end() &&
               frames < 1000) {
            w.Step();
            ++frames;
        }
        EXPECT_NEAR(frames, c.frames_until_done, 1);
    }
}

TEST_F(RoutineFixture, TimeScaleZeroFreezesSecondsButNotNextFrame) {
    world->GetTime().SetTimeScale(0);
    host.StartRoutine(WaitSeconds(host, 0.1f));
    host.StartRoutine(TwoFrames(host));
    host.log.clear();
    const Log log = StepAndTake(20);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c@1"), 1);
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& s) { return s.rfind("done", 0) == 0; }));
    world->GetTime().SetTimeScale(1);
    const Log later = StepAndTake(7);
    // 0.1 s of game time is six frames once the clock runs again.
    EXPECT_TRUE(std::any_of(later.begin(), later.end(), [](const std::string& s) { return s == "done@25" || s == "done@26"; }));
}

Routine WaitFlag(Host& h, const bool& flag) {
    co_await engine::Until{[&flag] { return flag; }};
    h.Mark("until");
    co_await engine::While{[&flag] { return flag; }};
    h.Mark("while");
}

TEST_F(RoutineFixture, UntilAndWhileCheckAfterEveryFramesUpdates) {
    bool flag = false;
    host.StartRoutine(WaitFlag(host, flag));
    StepAndTake(3);
    flag = true;
    EXPECT_EQ(StepAndTake(), (Log{"until@3", "late", "draw"}));
    StepAndTake(2);
    flag = false;
    EXPECT_EQ(StepAndTake(), (Log{"while@6", "late", "draw"}));
}

/// Counts its live copies: a closure destroyed twice leaves the count below zero.
struct LiveCopies {
    static inline int live = 0;
    LiveCopies() { ++live; }
    LiveCopies(const LiveCopies&) { ++live; }
    ~LiveCopies() { --live; }
};

Routine WaitOwned(Host& h, std::shared_ptr<bool> flag) {
    const LiveCopies counted;
    auto set = [flag, counted] { return *flag; };
    co_await engine::Until{set};
    h.Mark("until");
    auto still_set = [flag, counted] { return *flag; };
    co_await engine::While{still_set};
    h.Mark("while");
}

TEST_F(RoutineFixture, PredicatesThatOwnTheirCapturesAreDestroyedOnce) {
    auto flag = std::make_shared<bool>(false);
    host.StartRoutine(WaitOwned(host, flag));
    StepAndTake(2);
    *flag = true;
    EXPECT_EQ(StepAndTake(), (Log{"until@2", "late", "draw"}));
    *flag = false;
    EXPECT_EQ(StepAndTake(), (Log{"while@3", "late", "draw"}));
    EXPECT_EQ(LiveCopies::live, 0);
    EXPECT_EQ(flag.use_count(), 1);
}

// Written inside the co_await, a lambda with owning captures is refused at compile time (GCC 12
// destroys it twice there); named first, or capturing only references, it is taken.
using OwningPredicate = decltype([p = std::shared_ptr<bool>()] { return *p; });
struct ReferencePredicate {
    const bool* flag;
    bool operator()() const { return *flag; }
};
static_assert(!std::is_constructible_v<engine::Until, OwningPredicate>);
static_assert(!std::is_constructible_v<engine::While, OwningPredicate>);
static_assert(std::is_constructible_v<engine::Until, OwningPredicate&>);
static_assert(std::is_constructible_v<engine::While, const OwningPredicate&>);
static_assert(std::is_constructible_v<engine::Until, ReferencePredicate>);

struct FakeRequest {
    bool done = false;
    bool IsDone() const { return done; }
};

Routine AwaitRequest(Host& h, std::shared_ptr<FakeRequest> request) {
    co_await request;
    h.Mark("answered");
}

TEST_F(RoutineFixture, AnyPollableCanBeAwaited) {
    auto request = std::make_shared<FakeRequest>();
    host.StartRoutine(AwaitRequest(host, request));
    StepAndTake(5);
    request->done = true;
    EXPECT_EQ(StepAndTake(), (Log{"answered@5", "late", "draw"}));
}

Routine Forever(Host& h, int& resumes) {
    for (;;) {
        ++resumes;
        co_await engine::NextFrame{};
        (void)h;
    }
}

TEST_F(RoutineFixture, RoutinesEndWithTheirObject) {
    int resumes = 0;
    host.StartRoutine(Forever(host, resumes));
    world.Step(3);
    EXPECT_EQ(resumes, 4);
    world->Destroy(host.GetObject());
    world.Step(3);
    EXPECT_EQ(resumes, 5);  // still resumed in the frame of the deferred destroy
    EXPECT_EQ(world->GetRoutines().Count(), 0u);
}

TEST_F(RoutineFixture, StopAllRoutinesEndsOnlyThisComponentsRoutines) {
    Host& other = world->CreateObject("Other").AddComponent<Host>();
    int mine = 0, theirs = 0;
    host.StartRoutine(Forever(host, mine));
    host.StartRoutine(Forever(host, mine));
    other.StartRoutine(Forever(other, theirs));
    host.StopAllRoutines();
    world.Step(2);
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(theirs, 3);
    EXPECT_EQ(world->GetRoutines().CountFor(host), 0u);
}

Routine StopsItself(Host& h) {
    h.Mark("before");
    co_await engine::NextFrame{};
    h.StopAllRoutines();
    h.Mark("rest of step");  // runs on to the next wait
    co_await engine::NextFrame{};
    h.Mark("never");
}

TEST_F(RoutineFixture, StoppingFromInsideEndsAtTheNextWait) {
    host.StartRoutine(StopsItself(host));
    world.Step(3);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "never@1"), 0);
    EXPECT_EQ(host.log.front(), "before@0");
    EXPECT_EQ(host.log[1], "rest of step@0");
}

Routine DestroysOwnObject(Host& h, engine::World& w) {
    co_await engine::NextFrame{};
    w.DestroyImmediate(h.GetObject());
    co_await engine::NextFrame{};
}

TEST_F(RoutineFixture, RoutineMayDestroyItsOwnObject) {
    host.StartRoutine(DestroysOwnObject(host, *world));
    world.Step(3);
    EXPECT_EQ(world->GetRoutines().Count(), 0u);
    EXPECT_EQ(world->GetActiveScene().GetRootCount(), 0u);
}

Routine Nested(Host& h) {
    h.Mark("outer");
    h.StartRoutine(TwoFrames(h));
    co_await engine::NextFrame{};
    h.Mark("outer again");
}

TEST_F(RoutineFixture, RoutinesStartedFromRoutinesRunAtOnce) {
    host.StartRoutine(Nested(host));
    EXPECT_EQ(host.log, (Log{"outer@0", "a@0"}));
    host.log.clear();
    EXPECT_EQ(StepAndTake(), (Log{"outer again@0", "b@0", "late", "draw"}));
}

Routine Throws(Host&) {
    co_await engine::NextFrame{};
    throw std::runtime_error("routine fault");
}

TEST_F(RoutineFixture, AnErrorInARoutineReachesTheFrameLoop) {
    host.StartRoutine(Throws(host));
    EXPECT_THROW(world.Step(), std::runtime_error);
    EXPECT_EQ(world->GetRoutines().Count(), 0u);
}

}  // namespace
