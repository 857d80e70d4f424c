#include "app/FrameClock.h"

#include <algorithm>
#include <thread>

#include "engine/core/Time.h"

namespace vintrel {

float FrameClock::Next(int fps) {
    const float period = 1.0f / static_cast<float>(fps > 0 ? fps : 60);
    if (!m_started) {
        m_started = true;
        m_last = Clock::now();
        return period;
    }
    if (fps > 0) std::this_thread::sleep_until(m_last + std::chrono::duration<float>(period));
    const auto now = Clock::now();
    const float dt = std::chrono::duration<float>(now - m_last).count();
    m_last = now;
    return std::min(dt, engine::Time::MAX_FRAME_TIME);
}

}  // namespace vintrel
