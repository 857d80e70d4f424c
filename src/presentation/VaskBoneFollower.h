#pragma once

#include "src/presentation/VaskValidation.h"

/// The toolkit's placeholder for a bone follower; adds nothing to its base.
class VaskBoneFollower : public VaskValidation {};
