#include "src/crosspromo/tagformat/TagResource.h"

#include "engine/assets/Resources.h"
#include "engine/core/World.h"

namespace Vask {

std::optional<std::string> ReadTagResource(std::string_view path) {
    engine::World* world = engine::World::Current();
    if (!world) return std::nullopt;
    return engine::Resources::Of(*world).LoadText(path);
}

}  // namespace Vask
