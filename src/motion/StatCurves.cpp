#include "src/motion/StatCurves.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Vask {

namespace {

constexpr float PI = 3.1415927f;

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

}  // namespace

std::optional<float> StatCurves::Curve(STAT_FUNC func, float x) {
    switch (func) {
        case STAT_FUNC::FUNC_LINEAR: return x;
        case STAT_FUNC::FUNC_SMOOTH: {
            const float c = std::clamp(x, 0.0f, 1.0f);
            return 3.0f * c * c - 2.0f * c * c * c;
        }
        case STAT_FUNC::FUNC_INV_COS: return 1.0f - std::cos(x * PI / 2.0f);
        case STAT_FUNC::FUNC_SIN: return std::sin(x * PI / 2.0f);
    }
    return std::nullopt;
}

float StatCurves::Drift(STAT_FUNC func, float x, float fWeight, float fWeightEnd) {
    const std::optional<float> g = Curve(func, x);
    if (!g) return fWeight;
    return fWeight * (1.0f - *g) + fWeightEnd * *g;
}

std::int64_t StatCurves::NowTicks() {
    return std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace Vask
