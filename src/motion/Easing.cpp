#include "src/motion/Easing.h"

#include <cmath>

namespace MovHelper {

namespace {

constexpr float PI = 3.1415927f;
constexpr float TWO_PI = 6.2831855f;
constexpr float HALF_PI = PI / 2.0f;

constexpr float ELASTIC_PERIOD = 0.4f;
constexpr float ELASTIC_SHIFT_IN = 1.1f;   // 1 + period / 4: In's wave is measured from k = 1
constexpr float ELASTIC_SHIFT_OUT = 0.1f;  // period / 4

constexpr float BOUNCE_SCALE = 7.5625f;
constexpr float BOUNCE_EDGE_1 = 0.36363637f;  // 1 / 2.75
constexpr float BOUNCE_EDGE_2 = 0.72727275f;  // 2 / 2.75
constexpr float BOUNCE_EDGE_3 = 0.90909094f;  // 2.5 / 2.75
constexpr float BOUNCE_MID_2 = 0.54545456f;   // 1.5 / 2.75
constexpr float BOUNCE_MID_3 = 0.8181818f;    // 2.25 / 2.75
constexpr float BOUNCE_MID_4 = 0.95454544f;   // 2.625 / 2.75
constexpr float BOUNCE_TOP_2 = 0.75f;
constexpr float BOUNCE_TOP_3 = 0.9375f;
constexpr float BOUNCE_TOP_4 = 0.984375f;

template <class Curve>
float Pick(MovType mType, float k) {
    switch (mType) {
        case MovType::In: return Curve::In(k);
        case MovType::Out: return Curve::Out(k);
        case MovType::InOut: return Curve::InOut(k);
        default: return k;
    }
}

float ElasticWave(float x) { return std::sin((x - ELASTIC_SHIFT_IN) * TWO_PI / ELASTIC_PERIOD); }

}  // namespace

float Easing::Quadratic::In(float k) { return k * k; }
float Easing::Quadratic::Out(float k) { return k * (2.0f - k); }
float Easing::Quadratic::InOut(float k) {
    const float j = k * 2.0f;
    if (j < 1.0f) return 0.5f * j * j;
    return -0.5f * ((j - 1.0f) * (j - 3.0f) - 1.0f);
}
float Easing::Quadratic::Get(MovType mType, float k) { return Pick<Quadratic>(mType, k); }

float Easing::Cubic::In(float k) { return k * k * k; }
float Easing::Cubic::Out(float k) {
    const float u = k - 1.0f;
    return u * u * u + 1.0f;
}
float Easing::Cubic::InOut(float k) {
    const float j = k * 2.0f;
    if (j < 1.0f) return 0.5f * j * j * j;
    const float u = j - 2.0f;
    return 0.5f * (u * u * u + 2.0f);
}
float Easing::Cubic::Get(MovType mType, float k) { return Pick<Cubic>(mType, k); }

float Easing::Quartic::In(float k) { return k * k * k * k; }
float Easing::Quartic::Out(float k) {
    const float u = k - 1.0f;
    return 1.0f - u * u * u * u;
}
float Easing::Quartic::InOut(float k) {
    const float j = k * 2.0f;
    if (j < 1.0f) return 0.5f * j * j * j * j;
    const float u = j - 2.0f;
    return -0.5f * (u * u * u * u - 2.0f);
}
float Easing::Quartic::Get(MovType mType, float k) { return Pick<Quartic>(mType, k); }

float Easing::Quintic::In(float k) { return k * k * k * k * k; }
float Easing::Quintic::Out(float k) {
    const float u = k - 1.0f;
    return u * u * u * u * u + 1.0f;
}
float Easing::Quintic::InOut(float k) {
    const float j = k * 2.0f;
    if (j < 1.0f) return 0.5f * j * j * j * j * j;
    const float u = j - 2.0f;
    return 0.5f * (u * u * u * u * u + 2.0f);
}
float Easing::Quintic::Get(MovType mType, float k) { return Pick<Quintic>(mType, k); }

float Easing::Sinusoidal::In(float k) { return 1.0f - std::cos(k * HALF_PI); }
float Easing::Sinusoidal::Out(float k) { return std::sin(k * HALF_PI); }
float Easing::Sinusoidal::InOut(float k) { return 0.5f * (1.0f - std::cos(k * PI)); }
float Easing::Sinusoidal::Get(MovType mType, float k) { return Pick<Sinusoidal>(mType, k); }

// The formulas alone would miss the ends by 2^-10, hence the explicit checks.
float Easing::Exponential::In(float k) { return k == 0.0f ? 0.0f : std::exp2(10.0f * (k - 1.0f)); }
float Easing::Exponential::Out(float k) { return k == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * k); }
float Easing::Exponential::InOut(float k) {
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    const float j = k * 2.0f;
    if (j < 1.0f) return 0.5f * std::exp2(10.0f * (j - 1.0f));
    return 0.5f * (2.0f - std::exp2(-10.0f * (j - 1.0f)));
}
float Easing::Exponential::Get(MovType mType, float k) { return Pick<Exponential>(mType, k); }

float Easing::Circular::In(float k) { return 1.0f - std::sqrt(1.0f - k * k); }
float Easing::Circular::Out(float k) {
    const float u = k - 1.0f;
    return std::sqrt(1.0f - u * u);
}
float Easing::Circular::InOut(float k) {
    const float j = k * 2.0f;
    if (j < 1.0f) return -0.5f * (std::sqrt(1.0f - j * j) - 1.0f);
    const float u = j - 2.0f;
    return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
}
float Easing::Circular::Get(MovType mType, float k) { return Pick<Circular>(mType, k); }

float Easing::Elastic::In(float k) {
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    return -std::exp2(10.0f * (k - 1.0f)) * ElasticWave(k);
}
float Easing::Elastic::Out(float k) {
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    return std::exp2(-10.0f * k) * std::sin((k - ELASTIC_SHIFT_OUT) * TWO_PI / ELASTIC_PERIOD) + 1.0f;
}
float Easing::Elastic::InOut(float k) {
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    const float j = k * 2.0f;
    if (j < 1.0f) return -0.5f * std::exp2(10.0f * (j - 1.0f)) * ElasticWave(j);
    return 0.5f * std::exp2(-10.0f * (j - 1.0f)) * ElasticWave(j) + 1.0f;
}
float Easing::Elastic::Get(MovType mType, float k) { return Pick<Elastic>(mType, k); }

float Easing::Back::In(float k) { return k * k * ((s + 1.0f) * k - s); }
float Easing::Back::Out(float k) {
    const float u = k - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float Easing::Back::InOut(float k) {
    const float j = k * 2.0f;
    if (j < 1.0f) return 0.5f * (j * j * ((s2 + 1.0f) * j - s2));
    const float u = j - 2.0f;
    return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
}
float Easing::Back::Get(MovType mType, float k) { return Pick<Back>(mType, k); }

float Easing::Bounce::In(float k) { return 1.0f - Out(1.0f - k); }
float Easing::Bounce::Out(float k) {
    if (k < BOUNCE_EDGE_1) return BOUNCE_SCALE * k * k;
    if (k < BOUNCE_EDGE_2) {
        const float u = k - BOUNCE_MID_2;
        return BOUNCE_SCALE * u * u + BOUNCE_TOP_2;
    }
    if (k < BOUNCE_EDGE_3) {
        const float u = k - BOUNCE_MID_3;
        return BOUNCE_SCALE * u * u + BOUNCE_TOP_3;
    }
    const float u = k - BOUNCE_MID_4;
    return BOUNCE_SCALE * u * u + BOUNCE_TOP_4;
}
float Easing::Bounce::InOut(float k) {
    if (k < 0.5f) return 0.5f * (1.0f - Out(1.0f - 2.0f * k));
    return 0.5f * Out(2.0f * k - 1.0f) + 0.5f;
}
float Easing::Bounce::Get(MovType mType, float k) { return Pick<Bounce>(mType, k); }

}  // namespace MovHelper
