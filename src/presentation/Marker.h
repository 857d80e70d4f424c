#pragma once

#include "src/presentation/VaskMarker.h"

namespace Tamprig {
// The game's authoring marker is the toolkit's: one implementation, registered for assets under
// both names.
using Marker = ::VaskMarker;
}  // namespace Tamprig
