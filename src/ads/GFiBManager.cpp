#include "src/ads/GFiBManager.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(GFiBManager)
