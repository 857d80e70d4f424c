#pragma once

#include <chrono>

namespace vintrel {

/// Paces a real-time run: each frame starts no sooner than one period after the last one
/// and is given the time that really passed, clamped so a stall does not jump the game ahead.
/// Under vsync the buffer swap already waits, and the wait here comes out near zero.
class FrameClock {
public:
    using Clock = std::chrono::steady_clock;

    /// Waits for the next frame's turn at `fps` frames a second (no wait when fps <= 0) and
    /// returns the seconds since the previous frame began. The first frame starts at once.
    float Next(int fps);

private:
    bool m_started = false;
    Clock::time_point m_last;
};

}  // namespace vintrel
