#pragma once

#include <glm/glm.hpp>

#include "engine/ui/RaycastResult.h"

namespace engine {

/// The primary pointer as the UI sees it for one event.
struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The object that took the press (the clickable one), while the pointer is down.
    Ref<SceneObject> pointerPress;
};

}  // namespace engine
