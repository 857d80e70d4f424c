#include "engine/module/PluginModule.h"

#include <dlfcn.h>

namespace engine {

std::filesystem::path PluginModule::ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : self.parent_path();
}

Result<void*> PluginModule::Entry(const std::filesystem::path& file, const std::string& entry) {
    // RTLD_NODELETE: decoders and transfers made by the module may outlive any handle to it.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* reason = dlerror();
        return Fail("cannot load module " + file.string() + ": " + (reason ? reason : "unknown reason") +
                    " (it is built next to the executable)");
    }
    dlerror();
    void* address = dlsym(handle, entry.c_str());
    if (!address) {
        const char* reason = dlerror();
        return Fail("module " + file.string() + " has no entry point " + entry + ": " + (reason ? reason : "null symbol"));
    }
    return address;
}

}  // namespace engine
