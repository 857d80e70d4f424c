#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/net/WebResult.h"

namespace engine::net {

class WebTransfer;

/// One HTTP GET started by Web::Get; a routine waits for it with `co_await request`.
///
/// - The transfer runs on the web service's workers; IsDone turns true once, on the frame
///   loop's side, and the results below are fixed from then on.
/// - Before IsDone the results read as empty (code 0, no text, no error).
/// - Destroying the request (its owner or the routine holding it is gone) or Abort cancels the
///   transfer: the worker drops it at its next check, the connection is closed.
/// - Call from the frame loop's thread.
class WebRequest {
public:
    /// What a GET may do. Values outside the ranges are brought into them.
    struct Settings {
        std::string url;
        /// Whole transfer, seconds (0.05..600); a slower answer ends TimedOut.
        double timeout = 30;
        /// Connecting, seconds (0.05..timeout).
        double connectTimeout = 10;
        /// Largest body accepted, bytes (1..256 MiB); a larger one ends TooLarge.
        std::size_t maxBytes = 4 * 1024 * 1024;
        /// Redirects followed (0..20); the one past them ends TooManyRedirects.
        int maxRedirects = 5;
        /// Checks the certificate and the host name of https servers. Off only for tests
        /// against a local server with a certificate of its own.
        bool verifyTls = true;
    };

    explicit WebRequest(std::shared_ptr<WebTransfer> transfer);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const;
    WebResult GetResult() const;
    /// Done with a 2xx answer read whole.
    bool Succeeded() const { return GetResult() == WebResult::Success; }
    /// The last HTTP status received (after redirects), 0 when none.
    long ResponseCode() const;
    /// The body as text (bytes as they came): on Success and HttpError, else empty.
    std::string_view Text() const;
    std::span<const std::uint8_t> Bytes() const;
    /// Empty on Success; otherwise what went wrong, naming the URL.
    const std::string& Error() const;
    const Settings& GetSettings() const;

    /// Cancels the transfer; the request is done (Cancelled) at once unless it already was.
    void Abort();

private:
    std::shared_ptr<WebTransfer> m_transfer;
};

}  // namespace engine::net
