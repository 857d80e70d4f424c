#pragma once

#include "engine/core/Component.h"

namespace Tamprig {

/// An empty marker that level assets place; it has no behaviour.
class PileSpot : public engine::Component {};

}  // namespace Tamprig
