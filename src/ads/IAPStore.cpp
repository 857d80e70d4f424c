#include "src/ads/IAPStore.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(IAPAssets::IAPStore)
