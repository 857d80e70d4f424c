#pragma once

#include "engine/core/Component.h"

namespace Tamprig {

/// Marks a level's ground for authoring; no behaviour in play.
class GroundPlane : public engine::Component {};

}  // namespace Tamprig
