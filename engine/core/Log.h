#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

/// The engine's debug log. The game's loaders switch it off; errors about broken
/// assets and stores go through Error, which stays on so a user always hears of them.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    /// Where lines go; stderr by default.
    void SetSink(Sink sink) { m_sink = std::move(sink); }

    void Info(std::string_view text) const { Write(Level::Info, text); }
    void Warning(std::string_view text) const { Write(Level::Warning, text); }
    /// Debug errors of the game (silenced with the log).
    void Error(std::string_view text) const { Write(Level::Error, text); }
    /// Failures the user must see (a broken asset, a corrupt store): never silenced.
    void Report(std::string_view text) const;
    /// Report, but only the first time this text comes in this log's life: for a fault that
    /// every read would otherwise repeat. True when it was written.
    bool ReportOnce(std::string_view text);

private:
    void Write(Level level, std::string_view text) const;

    bool m_enabled = true;
    Sink m_sink;
    std::set<std::string, std::less<>> m_reported;
};

}  // namespace engine
