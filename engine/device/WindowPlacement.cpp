#include "engine/device/WindowPlacement.h"

#include <glm/common.hpp>

namespace engine {

WindowPlacement WindowPlacement::For(glm::ivec2 requested, bool fullscreen, glm::ivec2 display_origin, glm::ivec2 display_size) {
    WindowPlacement placement;
    placement.size = glm::max(requested, glm::ivec2(1));
    placement.fullscreen = fullscreen;
    // Without a known display there is nothing better than the size asked for.
    if (!fullscreen || display_size.x < 1 || display_size.y < 1) return placement;
    placement.size = display_size;
    placement.position = display_origin;
    placement.centred = false;
    return placement;
}

}  // namespace engine
