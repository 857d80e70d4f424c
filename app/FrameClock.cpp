#include "app/FrameClock.h"

#include <algorithm>
#include <thread>

#include "engine/core/Time.h"

namespace vintrel {

namespace {

constexpr int DEFAULT_FPS = 60;

FrameClock::Clock::duration Period(int fps) {
    return std::chrono::duration_cast<FrameClock::Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

}  // namespace

FrameClock::FrameClock()
    : FrameClock([] { return Clock::now(); }, [](Clock::time_point t) { std::this_thread::sleep_until(t); }) {}

FrameClock::FrameClock(Now now, SleepUntil sleep_until) : m_now(std::move(now)), m_sleepUntil(std::move(sleep_until)) {}

float FrameClock::Next(int fps) {
    m_fps = fps;
    const Clock::time_point now = m_now();
    if (!m_started) {
        m_started = true;
        m_last = now;
        return std::chrono::duration<float>(Period(fps)).count();
    }
    const float dt = std::chrono::duration<float>(now - m_last).count();
    m_last = now;
    return std::min(dt, engine::Time::MAX_FRAME_TIME);
}

void FrameClock::AwaitPresent() {
    const Clock::duration period = Period(m_fps > 0 ? m_fps : DEFAULT_FPS);
    if (!m_presented) {
        m_presented = true;
        m_turn = m_now() + period;
        return;
    }
    if (m_fps <= 0) return;
    if (m_now() < m_turn) m_sleepUntil(m_turn);
    const Clock::time_point now = m_now();
    if (now - m_turn > LATE_TOLERANCE) {
        ++m_lateFrames;
        m_turn = now + period;
    } else {
        // On time: the next tick of the schedule, however long the sleep overran.
        m_turn += period;
    }
}

}  // namespace vintrel
