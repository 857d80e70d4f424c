#include "engine/input/InputTracer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

void InputTracer::OnUpdate() {
    World& world = GetWorld();
    const Input& input = Input::Of(world);
    if (input.IsRawPointerDown()) {
        const glm::vec2 p = input.GetPointerPosition();
        world.TraceEvent("pointer_down", {{"x", p.x}, {"y", p.y}});
    }
    if (input.IsRawPointerUp()) world.TraceEvent("pointer_up");
    if (input.IsBackDown()) world.TraceEvent("back");
}

}  // namespace engine

VINTREL_COMPONENT(engine::InputTracer)
