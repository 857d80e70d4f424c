#pragma once

#include "engine/core/Component.h"

/// Carried by the toolkit's templates; it does nothing.
class ShowRatePopup : public engine::Component {};
