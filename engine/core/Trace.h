#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace engine {

/// JSON-lines event trace: one object a line with "frame", "time" and "event" plus the
/// event's own fields. Off unless opened.
class Trace {
public:
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// "-" writes to standard output. Fails when the file can't be opened.
    Result<void> Open(const std::string& target);
    /// Collects lines in memory (tests).
    void OpenMemory() {
        Close();
        m_memory = true;
    }
    void Close();
    bool IsOpen() const { return m_file != nullptr || m_memory; }

    void Event(std::int64_t frame, double time, std::string_view event, nlohmann::json fields = nlohmann::json::object());

    const std::vector<nlohmann::json>& Lines() const { return m_lines; }

private:
    std::FILE* m_file = nullptr;
    bool m_ownsFile = false;
    bool m_memory = false;
    std::vector<nlohmann::json> m_lines;
};

}  // namespace engine
