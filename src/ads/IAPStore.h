#pragma once

#include "engine/core/Component.h"

namespace IAPAssets {

/// Place of a store connection; none is made.
class IAPStore : public engine::Component {};

}  // namespace IAPAssets
