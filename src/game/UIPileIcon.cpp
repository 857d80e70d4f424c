#include "src/game/UIPileIcon.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(Tamprig::UIPileIcon)
