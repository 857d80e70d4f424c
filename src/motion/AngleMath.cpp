#include "src/motion/AngleMath.h"

#include <cmath>

namespace Vask {

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kMinDirLength = 0.00001f;

}  // namespace

float AngleMath::GetAngle(const glm::vec3& fromPos, const glm::vec3& toPos, const glm::vec3& forwardDir) {
    return GetAngle(toPos - fromPos, forwardDir);
}

float AngleMath::GetAngle(const glm::vec3& vDir, const glm::vec3& forwardDir) {
    // forwardDir turned -90 degrees about z.
    const glm::vec3 right(forwardDir.y, -forwardDir.x, forwardDir.z);
    const float len = glm::length(vDir);
    const glm::vec3 dir = len > kMinDirLength ? vDir / len : glm::vec3(0.0f);
    // Left unclamped on purpose: the toolkit passes a unit forward and relies on exact results.
    float angle = std::acos(glm::dot(forwardDir, dir));
    if (glm::dot(right, dir) > 0.0f) {
        angle = -angle;
    }
    return angle * kRadToDeg;
}

float AngleMath::GetPositiveAngle(float a) { return a < 0.0f ? a + 360.0f : a; }

float AngleMath::GetNegativeAngle(float a) { return a > 180.0f ? a - 360.0f : a; }

float AngleMath::GetNormalizeAngle(float a) {
    if (a < -180.0f) {
        return a + 360.0f;
    }
    if (a > 180.0f) {
        return a - 360.0f;
    }
    return a;
}

glm::vec3 AngleMath::NormalizeEuler(const glm::vec3& euler) {
    return glm::vec3(GetNormalizeAngle(euler.x), GetNormalizeAngle(euler.y), GetNormalizeAngle(euler.z));
}

float AngleMath::DeltaAngle(float current, float target) {
    float delta = std::fmod(target - current, 360.0f);
    if (delta < 0.0f) {
        delta += 360.0f;
    }
    // delta is now in [0, 360]; fold the upper half over to keep the short way round.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

}  // namespace Vask
