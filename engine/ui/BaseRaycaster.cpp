#include "engine/ui/BaseRaycaster.h"

#include "engine/ui/RaycasterRegistry.h"

namespace engine {

void BaseRaycaster::OnEnable() { RaycasterRegistry::Of(GetWorld()).Add(*this); }

void BaseRaycaster::OnDisable() { RaycasterRegistry::Of(GetWorld()).Remove(*this); }

}  // namespace engine
