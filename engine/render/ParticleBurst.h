#pragma once

#include "engine/assets/Fields.h"
#include "engine/render/MinMaxFloat.h"

namespace engine {

/// A number of particles emitted at once at a time of the system's duration, repeated
/// `m_cycles` times `m_interval` seconds apart (0 cycles: repeated until the duration ends).
/// Times are per loop of a looping system.
struct ParticleBurst {
    float m_time = 0.0f;
    /// Rounded to whole particles.
    MinMaxFloat m_count{30.0f};
    int m_cycles = 1;
    float m_interval = 0.01f;
    VINTREL_FIELDS(ParticleBurst, m_time, m_count, m_cycles, m_interval)
};

}  // namespace engine
