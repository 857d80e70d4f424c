#include "src/ui/ShowRatePopup.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(ShowRatePopup)
