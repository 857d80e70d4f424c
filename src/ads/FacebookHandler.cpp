#include "src/ads/FacebookHandler.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(FacebookHandler)
