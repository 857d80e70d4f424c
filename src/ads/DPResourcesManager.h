#pragma once

#include "engine/core/Component.h"

/// Kept for the project's structure; has no behaviour.
class DPResourcesManager : public engine::Component {};
