#pragma once
// A public header is fine for the game.
#include "engine/core/World.h"
