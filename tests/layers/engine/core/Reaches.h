#pragma once
// The ground floor reaching up a floor.
#include "engine/core/internal/Lifecycle.h"
#include "engine/render/Renderer.h"
