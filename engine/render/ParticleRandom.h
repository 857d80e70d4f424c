#pragma once

#include <cstdint>

namespace engine {

/// The small random generator of a particle system (PCG32): cheap to copy and to draw from,
/// and the same sequence on every platform for a given seed.
class ParticleRandom {
public:
    ParticleRandom() { Seed(0); }
    explicit ParticleRandom(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed) {
        m_state = 0;
        Next();
        m_state += 0x853c49e6748fea9bULL + seed;
        Next();
    }

    std::uint32_t Next() {
        const std::uint64_t old = m_state;
        m_state = old * 6364136223846793005ULL + INCREMENT;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    }

    /// Uniform in [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    /// Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

private:
    static constexpr std::uint64_t INCREMENT = 0xda3e39cb94b95bdbULL;
    std::uint64_t m_state = 0;
};

}  // namespace engine
