#include "engine/core/Trace.h"

#include <stdexcept>

#include <cerrno>
#include <cstring>

namespace engine {

Trace::~Trace() { Close(); }

Result<void> Trace::Open(const std::string& target) {
    Close();
    if (target == "-") {
        m_file = stdout;
        return {};
    }
    m_file = std::fopen(target.c_str(), "w");
    if (!m_file) return Fail("cannot write trace file " + target + ": " + std::strerror(errno));
    m_ownsFile = true;
    return {};
}

void Trace::Close() {
    if (m_file && m_ownsFile) std::fclose(m_file);
    else if (m_file) std::fflush(m_file);
    m_file = nullptr;
    m_ownsFile = false;
    m_memory = false;
}

void Trace::Event(std::int64_t frame, double time, std::string_view event, nlohmann::json fields) {
    if (!IsOpen()) return;
    nlohmann::json line = nlohmann::json::object();
    line["frame"] = frame;
    line["time"] = time;
    line["event"] = event;
    for (auto& [key, value] : fields.items()) {
        // A field named like the line's own keys would silently replace them.
        if (key == "frame" || key == "time" || key == "event")
            throw std::logic_error("trace event '" + std::string(event) + "' has a field named '" + key + "'");
        line[key] = std::move(value);
    }
    if (m_memory) {
        m_lines.push_back(std::move(line));
        return;
    }
    // Replace invalid UTF-8 rather than abort on a stray byte in a key or a URL.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}

}  // namespace engine
