#pragma once

#include <filesystem>
#include <optional>

namespace engine {

class World;

/// The world's persistent data folder (the one DataFolder resolved for the
/// run), for components that keep files across runs (downloads, screenshots).
///
/// A world that was never given one has none: such components then keep nothing
/// on disk.
class DataPath {
public:
    DataPath() = delete;

    static std::optional<std::filesystem::path> Of(World& world);
    static void Set(World& world, std::filesystem::path folder);
};

}  // namespace engine
