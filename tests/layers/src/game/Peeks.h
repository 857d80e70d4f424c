#pragma once
// The game reaching into the world's internals.
#include "engine/core/internal/WorldInternals.h"
