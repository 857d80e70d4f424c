#include "engine/device/DataPath.h"

#include "engine/core/World.h"

namespace engine {

namespace {

struct DataPathState {
    std::optional<std::filesystem::path> folder;
};

}  // namespace

std::optional<std::filesystem::path> DataPath::Of(World& world) { return world.GetState<DataPathState>().folder; }

void DataPath::Set(World& world, std::filesystem::path folder) { world.GetState<DataPathState>().folder = std::move(folder); }

}  // namespace engine
