#include "app/FrameClock.h"

#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "app/RunReport.h"

namespace {

using namespace std::chrono_literals;
using vintrel::FrameClock;

constexpr int FPS = 60;
constexpr auto PERIOD = std::chrono::duration_cast<FrameClock::Clock::duration>(std::chrono::duration<double>(1.0 / FPS));

// A clock that moves only when the loop works or sleeps; each sleep overshoots a little, as
// a loaded machine's does.
class FakeTime {
public:
    FrameClock MakeClock() {
        return FrameClock([this] { return m_now; },
                          [this](FrameClock::Clock::time_point t) { m_now = std::max(m_now, t) + OVERSLEEP; });
    }
    // One frame: it begins, works, waits for its turn and is presented.
    void Frame(FrameClock& clock, FrameClock::Clock::duration work) {
        clock.Next(FPS);
        m_now += work;
        clock.AwaitPresent();
        m_presents.push_back(m_now);
    }
    std::vector<double> IntervalsMs() const {
        std::vector<double> out;
        for (std::size_t i = 1; i < m_presents.size(); ++i)
            out.push_back(std::chrono::duration<double, std::milli>(m_presents[i] - m_presents[i - 1]).count());
        return out;
    }
    FrameClock::Clock::time_point Present(std::size_t i) const { return m_presents[i]; }

private:
    static constexpr auto OVERSLEEP = 300us;
    FrameClock::Clock::time_point m_now{};
    std::vector<FrameClock::Clock::time_point> m_presents;
};

TEST(FrameClockTest, OversleepingDoesNotSlowTheSchedule) {
    FakeTime time;
    FrameClock clock = time.MakeClock();
    constexpr int FRAMES = 600;
    for (int i = 0; i < FRAMES; ++i) time.Frame(clock, 5ms);
    // Frame k is shown at its tick plus the sleep's overshoot, never a tick later.
    const auto drift = time.Present(FRAMES - 1) - (time.Present(0) + (FRAMES - 1) * PERIOD);
    EXPECT_GE(drift, 0us);
    EXPECT_LE(drift, 1ms);
    EXPECT_EQ(clock.LateFrames(), 0);
}

TEST(FrameClockTest, FramesOfUnevenWorkAreShownAtEvenIntervals) {
    FakeTime time;
    FrameClock clock = time.MakeClock();
    const FrameClock::Clock::duration works[] = {1ms, 9ms, 3ms, 12ms, 2ms, 14ms, 5ms};
    for (int i = 0; i < 70; ++i) time.Frame(clock, works[i % std::size(works)]);
    const double period_ms = 1000.0 / FPS;
    for (const double interval : time.IntervalsMs()) {
        EXPECT_GE(interval, period_ms - 0.31);
        EXPECT_LE(interval, period_ms + 0.31);
    }
    EXPECT_EQ(clock.LateFrames(), 0);
}

TEST(FrameClockTest, AfterALateFrameTheNextOnesKeepTheirFullPeriod) {
    FakeTime time;
    FrameClock clock = time.MakeClock();
    for (int i = 0; i < 10; ++i) time.Frame(clock, 5ms);
    time.Frame(clock, 40ms);  // a stall of more than two periods
    for (int i = 0; i < 10; ++i) time.Frame(clock, 5ms);
    EXPECT_EQ(clock.LateFrames(), 1);
    const std::vector<double> intervals = time.IntervalsMs();
    const double period_ms = 1000.0 / FPS;
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        if (i == 9) {
            EXPECT_GE(intervals[i], 40.0) << "the stalled frame's picture";
        } else {
            EXPECT_GE(intervals[i], period_ms - 0.01) << "interval " << i << " bunched up";
        }
    }
}

TEST(FrameClockTest, ReturnsTheTimeThatPassedClampedAfterAStall) {
    FakeTime time;
    FrameClock clock = time.MakeClock();
    EXPECT_NEAR(clock.Next(FPS), 1.0f / FPS, 1e-6f) << "the first frame gets one period";
    time.Frame(clock, 500ms);
    EXPECT_FLOAT_EQ(clock.Next(FPS), 0.1f) << "clamped to the longest frame";
}

TEST(RunReportTest, PercentileIsTheNearestRank) {
    const std::vector<double> values = {5, 1, 4, 2, 3, 10, 9, 8, 7, 6};
    const struct {
        double p;
        double expected;
    } cases[] = {{0, 1}, {10, 1}, {50, 5}, {90, 9}, {99, 10}, {100, 10}};
    for (const auto& c : cases) EXPECT_EQ(vintrel::RunReport::Percentile(values, c.p), c.expected) << "p" << c.p;
    EXPECT_EQ(vintrel::RunReport::Percentile({}, 99), 0.0);
}

}  // namespace
