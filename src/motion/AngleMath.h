#pragma once

#include <glm/glm.hpp>

namespace Vask {

// Angle helpers in degrees; Tamprig::Helper and Vask::VaskHelper forward here.
class AngleMath {
public:
    AngleMath() = delete;

    // Signed angle from forwardDir to the direction fromPos -> toPos.
    static float GetAngle(const glm::vec3& fromPos, const glm::vec3& toPos, const glm::vec3& forwardDir);
    // Signed angle from forwardDir (expected unit length) to vDir; positive turns to the
    // left of forward, negative to the right. A zero vDir gives +90.
    static float GetAngle(const glm::vec3& vDir, const glm::vec3& forwardDir);

    // Single-step wraps: callers feed angles at most one turn out of range.
    static float GetPositiveAngle(float a);
    static float GetNegativeAngle(float a);
    static float GetNormalizeAngle(float a);
    static glm::vec3 NormalizeEuler(const glm::vec3& euler);

    // Shortest signed difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target);
};

}  // namespace Vask
