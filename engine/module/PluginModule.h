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

    /// The table of functions that `entry` of module `file` hands out: an `Api` with a
    /// `version` equal to Api::VERSION and IsComplete(). Each error starts with `purpose`
    /// ("no video decoding") and names the file.
    template <class Api>
    static Result<const Api*> LoadApi(const std::filesystem::path& file, const std::string& entry, const std::string& purpose) {
        auto address = Entry(file, entry);
        if (!address.Ok()) return Fail(purpose + ": " + address.Error());
        using EntryFunction = const Api* (*)();
        const Api* api = reinterpret_cast<EntryFunction>(address.Value())();
        if (!api || api->version != Api::VERSION || !api->IsComplete())
            return Fail(purpose + ": module " + file.string() + " is of another version than the executable; rebuild both");
        return api;
    }
};

}  // namespace engine
