#include "engine/ui/Text.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(engine::Text)
