#pragma once

#include <memory>
#include <utility>

#include "engine/core/SceneObject.h"

namespace widget_test {

/// Adds a component whose asset fields are set before its creation step runs, as the prefab
/// loader does.
template <class T, class Setup>
T& AddConfigured(engine::SceneObject& object, Setup&& setup) {
    auto component = std::make_unique<T>();
    std::forward<Setup>(setup)(*component);
    T& ref = *component;
    object.AddComponent(std::move(component));
    return ref;
}

}  // namespace widget_test
