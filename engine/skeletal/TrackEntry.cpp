#include "engine/skeletal/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine::skeletal {

float TrackEntry::GetAnimationTime() const {
    const float duration = m_animation->m_duration;
    if (duration <= 0.0f) return 0.0f;
    if (!m_loop) return std::min(m_trackTime, duration);
    return std::fmod(m_trackTime, duration);
}

}  // namespace engine::skeletal
