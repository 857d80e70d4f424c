#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "src/app/VaskHelper.h"
#include "src/motion/AngleMath.h"

namespace Tamprig {

/// The game's angle helpers, reachability and named child search; the same behaviour as
/// the toolkit's VaskHelper.
class Helper {
public:
    static float GetAngle(const glm::vec3& fromPos, const glm::vec3& toPos, const glm::vec3& forwardDir) {
        return Vask::AngleMath::GetAngle(fromPos, toPos, forwardDir);
    }
    static float GetAngle(const glm::vec3& vDir, const glm::vec3& forwardDir) {
        return Vask::AngleMath::GetAngle(vDir, forwardDir);
    }
    static float GetPositiveAngle(float angle) { return Vask::AngleMath::GetPositiveAngle(angle); }
    static float GetNegativeAngle(float angle) { return Vask::AngleMath::GetNegativeAngle(angle); }
    static float GetNormalizeAngle(float angle) { return Vask::AngleMath::GetNormalizeAngle(angle); }
    static bool IsOnline() { return Vask::VaskHelper::IsOnline(); }
    static bool IsSkelAnimationRunning(const engine::SkeletonAnimation* skel) {
        return Vask::VaskHelper::IsSkelAnimationRunning(skel);
    }

    template <class T>
    static T* FindChildRecursive(const engine::SceneObject& obj, std::string_view name) {
        return Vask::VaskHelper::FindChildRecursive<T>(obj, name);
    }
};

}  // namespace Tamprig
