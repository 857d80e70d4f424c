// A drawing backend that knows a widget: the layer check must refuse it.
#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/ui/Image.h"
