#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"

namespace engine::net {

/// The state a request shares with the backend that carries it out.
///
/// - The backend reads the settings and IsCancelled from any thread and calls Finish once;
///   the first Finish wins (an Abort may come first), later ones are ignored.
/// - The results are written before IsDone turns true and never change afterwards, so the
///   frame loop reads them without a lock once IsDone holds.
class WebTransfer {
public:
    explicit WebTransfer(WebRequest::Settings settings) : m_settings(std::move(settings)) {}

    const WebRequest::Settings& GetSettings() const { return m_settings; }

    void Cancel() { m_cancelled.store(true, std::memory_order_release); }
    bool IsCancelled() const { return m_cancelled.load(std::memory_order_acquire); }

    /// Any thread. Returns false when the transfer was already finished.
    bool Finish(WebResult result, long code, std::vector<std::uint8_t> body, std::string error);
    bool IsDone() const { return m_done.load(std::memory_order_acquire); }

    // Valid once IsDone holds.
    WebResult GetResult() const { return m_result; }
    long GetCode() const { return m_code; }
    const std::vector<std::uint8_t>& GetBody() const { return m_body; }
    const std::string& GetError() const { return m_error; }

private:
    const WebRequest::Settings m_settings;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_claimed{false};  // a Finish has begun writing
    std::atomic<bool> m_done{false};
    WebResult m_result = WebResult::InProgress;
    long m_code = 0;
    std::vector<std::uint8_t> m_body;
    std::string m_error;
};

}  // namespace engine::net
