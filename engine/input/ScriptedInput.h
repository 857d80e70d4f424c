#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/InputSource.h"

namespace engine {

/// Input from a script, one event a line ('#' starts a comment):
///     <frame> down <x> <y>
///     <frame> up
///     <frame> tap <name>      (down at the centre of the named UI element, up on the next frame)
///     <frame> back
///     <frame> pause           (the application goes to the background, as on a focus loss)
///     <frame> resume          (and comes back)
/// Frames count from 0; x, y are screen pixels with the origin at the bottom-left.
class ScriptedInput : public InputSource {
public:
    /// Every event, a tap's release included, lies in 0..MAX_FRAME (over 190 days at 60 fps),
    /// so frame + 1 always fits.
    static constexpr std::int64_t MAX_FRAME = 1'000'000'000;

    /// The parsed script, or an error naming the source and the line.
    static Result<ScriptedInput> Parse(std::string_view text, std::string_view source_name);
    static Result<ScriptedInput> Load(const std::filesystem::path& file);

    void Poll(std::int64_t frame, std::vector<InputEvent>& out) override;

    /// Last frame with an event, or -1 for an empty script.
    std::int64_t LastFrame() const { return m_events.empty() ? -1 : m_events.rbegin()->first; }

private:
    std::map<std::int64_t, std::vector<InputEvent>> m_events;
};

}  // namespace engine
