// Feeds arbitrary bytes to the remote settings reader: whatever the text holds, the answer is
// a set of values or one message, never an exception or a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/sdk/analytics/RemoteConfigFile.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = engine::RemoteConfigFile::Parse(text, "remote");
    Check(result.Ok() || result.Error().rfind("remote", 0) == 0);
    return 0;
}
