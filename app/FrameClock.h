#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace vintrel {

/// Paces a real-time run on a fixed schedule: frame k begins at the k-th tick of the target
/// rate, so oversleeping one frame does not slow the next. A frame that begins more than
/// LATE_TOLERANCE after its tick is late; the schedule then restarts from that frame, so the
/// frames after a stall keep their full period instead of bunching up to catch up.
/// Each frame is given the time that really passed, clamped so a stall does not jump the game
/// ahead. Under vsync the buffer swap already waits, and the wait here comes out near zero.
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

    /// Waits for the next frame's turn at `fps` frames a second (no wait when fps <= 0) and
    /// returns the seconds since the previous frame began. The first frame starts at once.
    float Next(int fps);

    /// Frames that began late so far.
    std::int64_t LateFrames() const { return m_lateFrames; }

private:
    Now m_now;
    SleepUntil m_sleepUntil;
    bool m_started = false;
    Clock::time_point m_last;  // when the previous frame began
    Clock::time_point m_turn;  // when the next frame is due
    std::int64_t m_lateFrames = 0;
};

}  // namespace vintrel
