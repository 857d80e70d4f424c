#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "src/motion/AngleMath.h"

namespace engine {
class SkeletonAnimation;
}

namespace Vask {

/// The toolkit's small static helpers: store and social links, reachability, a named child
/// search, and the angle functions.
class VaskHelper {
public:
    /// The store page of this application.
    static std::string GetAppLink();
    /// Opens the store page when forced; false (and nothing opened) otherwise.
    static bool RateUs(bool force);
    /// Opens `overrideLink`, or the maker's developer page when it is empty.
    static void MoreGames(std::string_view overrideLink = {});
    static void LikeFacebook();
    static void Invite(std::string_view title, std::string_view message, std::string_view action, std::string_view deeplink);
    static void Invite();
    /// True unless the platform reports the internet unreachable.
    static bool IsOnline();
    /// The character exists and its track 0 plays an entry that loops or has not yet completed.
    static bool IsSkelAnimationRunning(const engine::SkeletonAnimation* skel);

    /// Depth-first over the children in order: the first child named `name` that carries a T.
    /// A child with the right name but no T does not stop the search of its own subtree.
    template <class T>
    static T* FindChildRecursive(const engine::SceneObject& obj, std::string_view name) {
        for (std::size_t i = 0; i < obj.GetChildCount(); ++i) {
            const engine::SceneObject& child = obj.GetChild(i);
            if (!child.IsAlive()) continue;
            if (child.GetName() == name)
                if (T* found = child.GetComponent<T>()) return found;
            if (T* found = FindChildRecursive<T>(child, name)) return found;
        }
        return nullptr;
    }

    static float GetAngle(const glm::vec3& fromPos, const glm::vec3& toPos, const glm::vec3& forwardDir) {
        return AngleMath::GetAngle(fromPos, toPos, forwardDir);
    }
    static float GetAngle(const glm::vec3& vDir, const glm::vec3& forwardDir) { return AngleMath::GetAngle(vDir, forwardDir); }
    static float GetPositiveAngle(float angle) { return AngleMath::GetPositiveAngle(angle); }
    static float GetNegativeAngle(float angle) { return AngleMath::GetNegativeAngle(angle); }
    static float GetNormalAngle(float angle) { return AngleMath::GetNormalizeAngle(angle); }
};

}  // namespace Vask
