#pragma once

#include <cstdint>
#include <optional>

namespace Vask {

/// What StatFunc<T> shares across its instantiations: its two enumerations and the curves along
/// which a weight drifts from its start value to its end value.
class StatCurves {
public:
    /// What makes a weight drift: nothing, the time since an outcome was last chosen, the number
    /// of draws since then, or both.
    enum class STAT_TYPE : std::int32_t { STAT_NORMAL = 0, STAT_TIME = 1, STAT_TEST = 2, STAT_COMBO = 3 };
    enum class STAT_FUNC : std::int32_t { FUNC_LINEAR = 0, FUNC_SMOOTH = 1, FUNC_INV_COS = 2, FUNC_SIN = 3 };

    /// g(x): x; 3c² − 2c³ with c = x clamped to [0, 1]; 1 − cos(xπ/2); sin(xπ/2). None for a value
    /// outside the enumeration. Only FUNC_SMOOTH clamps.
    static std::optional<float> Curve(STAT_FUNC func, float x);
    /// fWeight × (1 − g) + fWeightEnd × g, with g = Curve(func, x); fWeight for an unknown curve.
    static float Drift(STAT_FUNC func, float x, float fWeight, float fWeightEnd);
    /// Wall-clock time in ticks of 100 ns (the timestamps' unit).
    static std::int64_t NowTicks();
};

}  // namespace Vask
