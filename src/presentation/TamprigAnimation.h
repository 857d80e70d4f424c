#pragma once

#include "engine/core/Component.h"

namespace Tamprig {

/// Base of the machine's working animations: enabling the component runs the animation.
class TamprigAnimation : public engine::Component {};

}  // namespace Tamprig
