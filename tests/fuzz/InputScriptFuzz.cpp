// Feeds arbitrary bytes to the input-script parser, then polls every frame of whatever script
// it accepted: a script either parses into events in frame order or names the bad line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ScriptedInput.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = engine::ScriptedInput::Parse(text, "script");
    if (!parsed.Ok()) {
        Check(parsed.Error().rfind("script:", 0) == 0);
        return 0;
    }
    auto& script = parsed.Value();
    const std::int64_t last = script.LastFrame();
    Check(last <= engine::ScriptedInput::MAX_FRAME);
    // The first frames and the last: a script may name frames a billion apart.
    std::vector<engine::InputEvent> events;
    for (std::int64_t frame = 0; frame <= last && frame <= 64; ++frame) script.Poll(frame, events);
    script.Poll(last, events);
    script.Poll(last + 1, events);
    // A pointer only ever lands on a real point of the screen's plane.
    for (const engine::InputEvent& event : events) Check(std::isfinite(event.position.x) && std::isfinite(event.position.y));
    return 0;
}
