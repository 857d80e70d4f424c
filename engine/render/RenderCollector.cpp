#include "engine/render/RenderCollector.h"

#include "engine/core/World.h"
#include "engine/render/RenderFrame.h"

namespace engine {

void RenderCollector::Collect(World& world, RenderFrame& frame) {
    frame.screenWidth = world.GetScreen().Width();
    frame.screenHeight = world.GetScreen().Height();
}

}  // namespace engine
