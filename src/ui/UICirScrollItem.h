#pragma once

#include "engine/core/Component.h"

/// Marks an item of a circular scroll list; the list finds its items by this type.
class UICirScrollItem : public engine::Component {};
