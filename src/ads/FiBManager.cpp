#include "src/ads/FiBManager.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(FiBManager)
