#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace engine {

/// A backend built as a shared module beside the executable and loaded on first need, so a run
/// that never uses it never maps its libraries.
///
/// - A module, once loaded, stays loaded for the life of the process: objects it made may
///   outlive whoever asked for it. Loading it again is a lookup.
/// - A module that is missing, unreadable or lacks its entry point gives an error naming the
///   file and the loader's reason; nothing is loaded then.
class PluginModule {
public:
    /// The folder holding the running executable, where the build puts the modules.
    static std::filesystem::path ExecutableFolder();

    /// The address of `entry` in module `file` (never null).
    static Result<void*> Entry(const std::filesystem::path& file, const std::string& entry);
};

}  // namespace engine
