#pragma once

#include "engine/assets/Fields.h"

namespace Vask {

/// A per-level save entry; no other record holds one.
struct LevelSaveData {
    int i = -1;
    bool f = false;
    int t = -1;
    int st = 0;
    VINTREL_FIELDS(LevelSaveData, i, f, t, st)
};

}  // namespace Vask
