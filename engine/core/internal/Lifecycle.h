#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

/// Delivers the create, enable, disable and destroy hooks when objects and components
/// come alive, change activation or die. Internal to the world.
class Lifecycle {
public:
    /// Per-frame hooks, as bits of a component's unused-hook mask.
    static constexpr std::uint8_t HOOK_UPDATE = 1;
    static constexpr std::uint8_t HOOK_LATE_UPDATE = 2;
    static constexpr std::uint8_t HOOK_IMMEDIATE_DRAW = 4;
    /// Whether the frame loop still calls `hook` on the component.
    static bool UsesHook(const Component& c, std::uint8_t hook);

    /// After `root`'s subtree became active in the hierarchy (or was created active).
    static void Activated(SceneObject& root);
    /// After `root`'s subtree stopped being active in the hierarchy.
    static void Deactivated(SceneObject& root);
    /// A component was attached to a live object.
    static void Attached(Component& component);
    static void EnabledChanged(Component& component);
    /// Disable and destroy hooks for a subtree about to die.
    static void Dying(SceneObject& root);
    static void Dying(Component& component);

    static void CallStart(Component& c);
    static void CallUpdate(Component& c);
    static void CallLateUpdate(Component& c);
    static void CallImmediateDraw(Component& c);
    static void CallApplicationPause(Component& c, bool paused);
    static bool IsStarted(const Component& c);
    static bool IsDue(const Component& c);

private:
    static void Bring(Component& c);
    static void Collect(SceneObject& root, std::vector<SceneObject*>& out);
};

// The frame loop's per-component checks, inline: they run for every component every frame.
inline bool Lifecycle::IsStarted(const Component& c) { return c.m_started; }
inline bool Lifecycle::UsesHook(const Component& c, std::uint8_t hook) { return (c.m_unusedHooks & hook) == 0; }
inline bool Lifecycle::IsDue(const Component& c) {
    return c.IsAlive() && c.m_enableDelivered && c.m_object->IsActiveInHierarchy();
}

}  // namespace engine
