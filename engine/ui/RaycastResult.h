#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class BaseRaycaster;

/// One thing found under a screen point by a raycaster.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0.0f;
    float index = 0.0f;  // position in the raycaster's result list
    int depth = 0;       // drawing order within its canvas
    int sortingLayer = 0;
    int sortingOrder = 0;
    glm::vec3 worldPosition{0.0f};
    glm::vec3 worldNormal{0.0f};
    glm::vec2 screenPosition{0.0f};

    bool IsValid() const { return gameObject && module; }
};

}  // namespace engine
