#include "engine/input/ScriptedInput.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine {

namespace {

std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <class T>
bool ParseNumber(std::string_view word, T& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The events that take no arguments.
std::optional<InputEvent> PlainEvent(std::string_view kind) {
    if (kind == "up") return InputEvent::Up();
    if (kind == "back") return InputEvent::BackKey();
    if (kind == "pause") return InputEvent::Pause();
    if (kind == "resume") return InputEvent::Resume();
    return std::nullopt;
}

}  // namespace

Result<ScriptedInput> ScriptedInput::Parse(std::string_view text, std::string_view source_name) {
    ScriptedInput script;
    std::size_t line_number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_number;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto words = SplitWords(line);
        if (words.empty()) continue;

        auto fail = [&](std::string_view why) {
            return Fail(std::string(source_name) + ":" + std::to_string(line_number) + ": " + std::string(why));
        };
        std::int64_t frame = 0;
        if (!ParseNumber(words[0], frame) || frame < 0 || frame > MAX_FRAME)
            return fail("expected a frame number from 0 to " + std::to_string(MAX_FRAME) + ", got '" + std::string(words[0]) +
                        "'");
        if (words.size() < 2) return fail("expected an event (down, up, tap, back, pause or resume) after the frame number");

        InputEvent event;
        const std::string_view kind = words[1];
        if (kind == "down") {
            float x = 0, y = 0;
            if (words.size() != 4 || !ParseNumber(words[2], x) || !ParseNumber(words[3], y) || !std::isfinite(x) ||
                !std::isfinite(y))
                return fail("expected 'down <x> <y>' with two finite numbers");
            event = InputEvent::Down({x, y});
        } else if (kind == "tap") {
            // The rest of the line is the name; names may hold spaces.
            if (words.size() < 3) return fail("expected 'tap <name>' with the name of a UI element");
            // The release lands on the next frame, which must still be a frame a script can name.
            if (frame == MAX_FRAME)
                return fail("a tap is released on the next frame: expected a frame number below " + std::to_string(MAX_FRAME));
            const auto first = static_cast<std::size_t>(words[2].data() - line.data());
            std::string_view name = line.substr(first);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r')) name.remove_suffix(1);
            script.m_events[frame].push_back(
                InputEvent::Tap(std::string(name), std::string(source_name) + ":" + std::to_string(line_number)));
            script.m_events[frame + 1].push_back(InputEvent::Up());
            if (end == text.size()) break;
            continue;
        } else if (const auto plain = PlainEvent(kind)) {
            if (words.size() != 2) return fail("'" + std::string(kind) + "' takes no arguments");
            event = *plain;
        } else {
            return fail("unknown event '" + std::string(kind) + "' (expected down, up, tap, back, pause or resume)");
        }
        script.m_events[frame].push_back(event);
        if (end == text.size()) break;
    }
    return script;
}

Result<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // A folder opens as a stream that reads as empty: an empty script, silently.
    if (std::filesystem::is_directory(file, ec)) return Fail("input script " + file.string() + " is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot read input script " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Fail("cannot read input script " + file.string());
    return Parse(text.str(), file.string());
}

void ScriptedInput::Poll(std::int64_t frame, std::vector<InputEvent>& out) {
    auto it = m_events.find(frame);
    if (it == m_events.end()) return;
    out.insert(out.end(), it->second.begin(), it->second.end());
}

}  // namespace engine
