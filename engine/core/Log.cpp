#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Info: return "";
        case Log::Level::Warning: return "warning: ";
        case Log::Level::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::Write(Level level, std::string_view text) const {
    if (!m_enabled) return;
    if (m_sink) {
        m_sink(level, text);
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::Report(std::string_view text) const {
    if (m_sink) {
        m_sink(Level::Error, text);
        return;
    }
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(text.size()), text.data());
}

bool Log::ReportOnce(std::string_view text) {
    if (m_reported.contains(text)) return false;
    m_reported.emplace(text);
    Report(text);
    return true;
}

}  // namespace engine
