#include "engine/ui/RaycasterRegistry.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

RaycasterRegistry& RaycasterRegistry::Of(World& world) { return world.GetState<RaycasterRegistry>(); }

void RaycasterRegistry::Add(BaseRaycaster& raycaster) {
    if (std::find(m_raycasters.begin(), m_raycasters.end(), &raycaster) == m_raycasters.end()) m_raycasters.push_back(&raycaster);
}

void RaycasterRegistry::Remove(BaseRaycaster& raycaster) { std::erase(m_raycasters, &raycaster); }

}  // namespace engine
