#include "engine/render/Renderer.h"

#include "engine/core/World.h"

namespace engine {

Renderer& Renderer::Of(const World& world) { return world.GetService<Renderer>(); }

}  // namespace engine
