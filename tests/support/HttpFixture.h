#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vintrel::test {

/// One canned answer of the LoopbackHttpServer, with the broken answers a web client must
/// survive made from the factories below.
struct HttpFixture {
    int status = 200;
    std::string reason = "OK";
    std::string contentType = "application/json";
    std::string body;
    /// Extra header lines (name, value), e.g. a Location.
    std::vector<std::pair<std::string, std::string>> headers;
    /// Wait before the status line, seconds; cut short when the client hangs up.
    double delaySeconds = 0;
    /// Wait before the status line until the server's ReleaseHeld (or the client hangs up).
    bool held = false;
    /// Content-Length sent; when larger than what follows, the connection closes early.
    std::optional<std::size_t> contentLength;
    /// No Content-Length: the body ends when the server closes the connection.
    bool closeDelimited = false;
    /// Filler bytes sent after `body`, in chunks, for as long as the client reads.
    std::size_t fillerBytes = 0;

    static HttpFixture Json(std::string body);
    /// `body` after `seconds`.
    static HttpFixture Slow(double seconds, std::string body = "{}");
    /// `body` once the test calls LoopbackHttpServer::ReleaseHeld: a slow answer without a clock.
    static HttpFixture Held(std::string body = "{}");
    static HttpFixture NotFound();
    /// HTTP 500 with a body that would be a valid answer (`body`), to show it is not taken as one.
    static HttpFixture ServerError(std::string body = "{}");
    /// Bytes that are neither JSON nor text.
    static HttpFixture Garbage();
    /// Announces `announced` bytes, sends `body`, then closes.
    static HttpFixture Truncated(std::string body, std::size_t announced);
    /// `bytes` of filler, announced with a Content-Length or not.
    static HttpFixture Huge(std::size_t bytes, bool announced);
    /// A 302 to `location`.
    static HttpFixture Redirect(std::string location);
};

}  // namespace vintrel::test
