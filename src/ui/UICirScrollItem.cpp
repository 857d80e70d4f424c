#include "src/ui/UICirScrollItem.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(UICirScrollItem)
