#include "src/presentation/VaskBoneFollower.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(VaskBoneFollower)
