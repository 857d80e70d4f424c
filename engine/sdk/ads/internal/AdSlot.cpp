#include "engine/sdk/ads/internal/AdSlot.h"

namespace engine::ads {

AdSlot::State AdSlot::GetState() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

std::uint64_t AdSlot::BeginLoad() {
    std::lock_guard lock(m_mutex);
    if (m_state != State::Destroyed) m_state = State::Loading;
    return ++m_load;
}

bool AdSlot::FinishLoad(std::uint64_t load, bool filled) {
    std::lock_guard lock(m_mutex);
    if (load != m_load || m_state != State::Loading) return false;
    m_state = filled ? State::Loaded : State::Empty;
    return true;
}

bool AdSlot::TakeForShow() {
    std::lock_guard lock(m_mutex);
    if (m_state != State::Loaded) return false;
    m_state = State::Shown;
    return true;
}

void AdSlot::Destroy() {
    {
        std::lock_guard lock(m_mutex);
        m_state = State::Destroyed;
    }
    loaded.Clear();
    failedToLoad.Clear();
    opened.Clear();
    closed.Clear();
    failedToShow.Clear();
    reward.Clear();
    impression.Clear();
    paid.Clear();
}

}  // namespace engine::ads
