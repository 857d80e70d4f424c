#include "src/ads/IAPManager.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(IAPAssets::IAPManager)
