#include "src/game/GroundPlane.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(Tamprig::GroundPlane)
