#pragma once

#include "engine/core/Component.h"

/// The toolkit's placeholder under the skeletal wrapper's name; no fields, no behaviour.
class VaskSkelHelper : public engine::Component {};
