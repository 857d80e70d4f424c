#include "src/presentation/TamprigAnimation.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(Tamprig::TamprigAnimation)
