#pragma once

#include <stdexcept>

#include "engine/core/World.h"

namespace Vask::detail {

/// A record type's static dirty flag, kept in the current world so every run starts afresh.
template <class Record>
bool& RecordDirtyFlag() {
    struct Flag {
        bool value = false;
    };
    engine::World* world = engine::World::Current();
    if (!world) throw std::logic_error("save records used with no world running");
    return world->GetState<Flag>().value;
}

}  // namespace Vask::detail
