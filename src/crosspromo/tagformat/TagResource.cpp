#include "src/crosspromo/tagformat/TagResource.h"

#include "engine/assets/Resources.h"
#include "engine/core/World.h"

namespace Vask {

std::optional<std::string> ReadTagResource(std::string_view path) {
    engine::World* world = engine::World::Current();
    if (!world) return std::nullopt;
    auto text = engine::Resources::Of(*world).LoadText(path);
    if (!text.Ok()) return std::nullopt;
    return std::move(text).Value();
}

}  // namespace Vask
