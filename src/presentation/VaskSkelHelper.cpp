#include "src/presentation/VaskSkelHelper.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(VaskSkelHelper)
