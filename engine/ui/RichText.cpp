#include "engine/ui/RichText.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(engine::RichText)
