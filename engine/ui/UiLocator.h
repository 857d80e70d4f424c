#pragma once

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class World;

/// Finds UI elements by name on screen, for scripted taps and tests.
class UiLocator {
public:
    /// The screen centre of the first active UI element (an enabled graphic) on an object of
    /// that name, in hierarchy order; nothing when there is none.
    static std::optional<glm::vec2> ScreenCentreOf(World& world, std::string_view name);
};

}  // namespace engine
