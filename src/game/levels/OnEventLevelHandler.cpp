#include "src/game/levels/OnEventLevelHandler.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(Tamprig::OnEventLevelHandler)
