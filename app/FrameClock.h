#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace vintrel {

/// Paces a real-time run on a fixed schedule of presents: frame k's picture is shown at the
/// k-th tick of the target rate, however long its work took, so a frame with more work does not
/// show later than one with less. Oversleeping one present does not delay the next tick. A frame
/// whose picture is ready more than LATE_TOLERANCE after its tick is late; the schedule then
/// restarts from it, so the frames after a stall keep their full period instead of bunching up.
/// Each frame is given the time that really passed since the previous one began, clamped so a
/// stall does not jump the game ahead. Under vsync the buffer swap already waits, and the wait
/// here comes out near zero.
class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    static constexpr std::chrono::microseconds LATE_TOLERANCE{2000};

    /// The real clock and sleep.
    FrameClock();
    /// Another time source (tests).
    FrameClock(Now now, SleepUntil sleep_until);

    /// Begins a frame at `fps` frames a second (fps <= 0: unpaced) and returns the seconds
    /// since the previous frame began; the first frame gets one period.
    float Next(int fps);
    /// Waits until the current frame's tick, just before its picture is presented. The first
    /// frame presents at once and starts the schedule.
    void AwaitPresent();

    /// Frames that began late so far.
    std::int64_t LateFrames() const { return m_lateFrames; }

private:
    Now m_now;
    SleepUntil m_sleepUntil;
    bool m_started = false;
    bool m_presented = false;
    int m_fps = 0;
    Clock::time_point m_last;  // when the previous frame began
    Clock::time_point m_turn;  // when the current frame's picture is due
    std::int64_t m_lateFrames = 0;
};

}  // namespace vintrel
