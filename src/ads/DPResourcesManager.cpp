#include "src/ads/DPResourcesManager.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(DPResourcesManager)
