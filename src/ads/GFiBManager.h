#pragma once

#include "src/ads/FiBManager.h"

/// Kept for the project's structure; has no behaviour.
class GFiBManager : public FiBManager {};
