#include "src/motion/Math.h"

#include "src/motion/AngleMath.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Vask {

namespace {

// Below this a direction is meaningless; treat it as none.
constexpr float kMinDirLength = 0.00001f;

float Clamp01(float x) { return std::min(std::max(x, 0.0f), 1.0f); }

// min/max rather than std::clamp: a negative limit must not be undefined behaviour.
float ClampSym(float x, float limit) { return std::min(std::max(x, -limit), limit); }

float Quintic(float x) { return x * x * x * (x * (x * 6.0f - 15.0f) + 10.0f); }

// Zero instead of NaN for (near) zero vectors.
glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > kMinDirLength ? v / len : glm::vec3(0.0f);
}

}  // namespace

float Math::SmoothStep(float t) { return Quintic(Clamp01(t)); }

float Math::SmoothStepFast(float t) {
    const float u = Clamp01(t);
    return u * u * (3.0f - 2.0f * u);
}

float Math::SmoothIn(float t) { return Quintic(Clamp01(t)); }

float Math::SmoothOut(float t) { return Quintic(Clamp01(1.0f - t)); }

float Math::SmoothInOutFactor(float fTime, float fStartIn, float fInDelta, float fStartOut, float fOutDelta) {
    // The bounds also keep zero deltas from reaching the divisions below.
    if (fTime <= fStartIn || fTime >= fStartOut + fOutDelta) {
        return 0.0f;
    }
    float factor = 1.0f;
    if (fTime <= fStartIn + fInDelta) {
        factor = Quintic(Clamp01((fTime - fStartIn) / fInDelta));
    }
    if (fTime >= fStartOut) {
        factor *= Quintic(Clamp01(1.0f - (fTime - fStartOut) / fOutDelta));
    }
    return factor;
}

float Math::StepToDesiredValue(float fCurr, float fDesired, float fMaxStep) { return ClampSym(fDesired - fCurr, fMaxStep); }

glm::vec3 Math::StepToDesiredVector3(const glm::vec3& vCurr, const glm::vec3& vDesired, float fMaxStep) {
    const glm::vec3 diff = vDesired - vCurr;
    const float len = glm::length(diff);
    if (len <= kMinDirLength) {
        return glm::vec3(0.0f);
    }
    return diff / len * std::min(fMaxStep, len);
}

glm::vec4 Math::StepToDesiredColor(const glm::vec4& cCurr, const glm::vec4& cDesired, float fMaxStep) {
    const glm::vec4 diff = cDesired - cCurr;
    const float len = glm::length(diff);
    if (len < FLT_EPSILON) {
        return glm::vec4(0.0f);
    }
    if (len <= fMaxStep) {
        return diff;
    }
    return diff * (fMaxStep / len);
}

float Math::Random01(std::mt19937& rng) {
    // uniform_real_distribution excludes 1; dividing by max() includes it. Double keeps
    // the ratio from rounding above 1 before the final cast.
    const double ratio =
        static_cast<double>(rng() - std::mt19937::min()) / static_cast<double>(std::mt19937::max() - std::mt19937::min());
    return static_cast<float>(ratio);
}

float Math::MoveHandler(bool bIn, const glm::vec3& vOrgPos, const glm::vec3& vDisPos, glm::vec3& vOutPos, float fSpeedFactor,
                        float fTimer, float frame_time) {
    if (fTimer < 0.0f) {
        vOutPos = vOrgPos;
        return bIn ? 0.0f : 1.0f;
    }
    if (glm::length(vOrgPos - vDisPos) < 0.01f) {
        vOutPos = vDisPos;
        return 1.0f;
    }

    const glm::vec3 offset = vDisPos - vOrgPos;
    const float dist = glm::length(offset);
    const glm::vec3 dir = SafeNormalize(offset);
    // Scaled so the straight part always takes 10 frames at speed factor 1.
    const float speed = dist * (0.1f / frame_time) * fSpeedFactor;

    if (bIn) {
        const float travel_time = dist / speed;
        if (fTimer <= travel_time) {
            vOutPos = vOrgPos + dir * speed * fTimer;
        } else {
            // Wobble around the destination that fades out over 2/3 s.
            const float u = std::max(2.0f - 3.0f * (fTimer - travel_time), 0.0f);
            vOutPos = vDisPos + dir * dist * u * 0.05f * std::sin((1.0f - 0.5f * u) * PIf * 3.5f);
        }
        return glm::length(vOrgPos - vOutPos) / dist;
    }

    // Backs off for the first 0.1 s before heading out.
    const float windup = std::clamp((fTimer - 0.1f) / 0.1f, -1.0f, 1.0f);
    vOutPos = vOrgPos + dir * speed * fTimer * windup * fSpeedFactor;
    const glm::vec3 remaining = vDisPos - vOutPos;
    // A zero remainder normalises to zero, so landing exactly on the target counts as reached.
    if (glm::dot(SafeNormalize(remaining), dir) <= 0.0f) {
        vOutPos = vDisPos;
        return -1.0f;
    }
    return glm::length(remaining) / dist;
}

float Math::ScaleHandler(bool bDown, float /*fSpeedFactor*/, float fTimer, float frame_time) {
    const float rate = 0.14142126f / frame_time;
    const float ramp_time = 0.3f / rate;
    if (bDown) {
        if (fTimer <= ramp_time) {
            return 1.0f - rate * fTimer;
        }
        const float u = std::max(2.0f - 3.0f * (fTimer - ramp_time), 0.0f);
        return 0.7f * (1.0f - 0.1f * u * std::sin((1.0f - 0.5f * u) * PIf * 5.5f));
    }
    if (fTimer <= ramp_time) {
        return 0.7f + rate * fTimer;
    }
    const float u = std::max(2.0f - 3.0f * std::max(fTimer - ramp_time, 0.0f), 0.0f);
    return 1.0f + 0.1f * u * std::sin((1.0f - 0.5f * u) * PIf * 5.5f);
}

float Math::ScaleHandler2(bool bZoomOut, float fTimer, float scaleAmp) {
    if (bZoomOut && fTimer < 0.0f) {
        return 0.0f;
    }
    const float phase = bZoomOut ? -PIf : PIf;
    const float u = std::max(1.0f - 3.0f * fTimer, 0.0f);
    return 1.0f + u * scaleAmp * std::sin((1.0f - 0.5f * u) * phase * 5.5f);
}

bool Math::LineSegmentsIntersection(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, const glm::vec3& p4,
                                    glm::vec3& intersection) {
    intersection = glm::vec3(0.0f);
    const auto cross = [](const glm::vec3& a, const glm::vec3& b) { return a.x * b.y - a.y * b.x; };

    const glm::vec3 r = p2 - p1;
    const glm::vec3 s = p4 - p3;
    const glm::vec3 q = p3 - p1;
    const float den = cross(r, s);
    // Parallel or collinear: no single crossing point.
    if (den == 0.0f) {
        return false;
    }
    const float u = cross(q, r) / den;
    if (u < 0.0f || u > 1.0f) {
        return false;
    }
    const float t = cross(q, s) / den;
    if (t < 0.0f || t > 1.0f) {
        return false;
    }
    intersection = glm::vec3(p1.x + r.x * t, p1.y + r.y * t, 0.0f);
    return true;
}

float Math::SmoothDamp(float current, float target, float& velocity, float smooth_time, float max_speed, float dt) {
    const float time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / time;
    const float x = omega * dt;
    // Cheap approximation of exp(-x).
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float change = ClampSym(current - target, max_speed * time);
    const float limited_target = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = limited_target + (change + temp) * decay;

    // Against the real target: passing the speed-limited stand-in is fine, passing target is not.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

float Math::SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt) {
    return SmoothDamp(current, target, velocity, smooth_time, NO_SPEED_LIMIT, dt);
}

glm::vec3 Math::SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smooth_time, float max_speed,
                           float dt) {
    const float time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / time;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    glm::vec3 change = current - target;
    const float max_change = max_speed * time;
    const float change_len = glm::length(change);
    if (change_len > max_change) {
        change = change / change_len * max_change;
    }
    const glm::vec3 limited_target = current - change;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 result = limited_target + (change + temp) * decay;

    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = glm::vec3(0.0f);
    }
    return result;
}

glm::vec3 Math::SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smooth_time, float dt) {
    return SmoothDamp(current, target, velocity, smooth_time, NO_SPEED_LIMIT, dt);
}

float Math::SmoothDampAngle(float current, float target, float& velocity, float smooth_time, float max_speed, float dt) {
    const float unwrapped_target = current + AngleMath::DeltaAngle(current, target);
    return SmoothDamp(current, unwrapped_target, velocity, smooth_time, max_speed, dt);
}

float Math::SmoothDampAngle(float current, float target, float& velocity, float smooth_time, float dt) {
    return SmoothDampAngle(current, target, velocity, smooth_time, NO_SPEED_LIMIT, dt);
}

}  // namespace Vask
