#include "src/game/PileSpot.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(Tamprig::PileSpot)
