#pragma once

#include "src/presentation/VaskScaleOnEnable.h"

namespace Tamprig {
// The game's pop-in is the toolkit's: one implementation, registered for assets under both names.
using ScaleOnEnable = ::VaskScaleOnEnable;
}  // namespace Tamprig
