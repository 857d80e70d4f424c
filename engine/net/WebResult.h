#pragma once

namespace engine::net {

/// How a web request ended.
enum class WebResult {
    InProgress = 0,
    /// A 2xx answer, read whole.
    Success,
    /// The server answered with a status outside 2xx; its body is kept.
    HttpError,
    /// No answer: the host is unknown or unreachable, the connection broke, TLS failed.
    ConnectionError,
    /// The answer ended before the length the server announced.
    Truncated,
    /// The time-out ran out before the answer was complete.
    TimedOut,
    /// The answer was larger than the request's size limit.
    TooLarge,
    /// The server redirected more often than the request allows.
    TooManyRedirects,
    /// Never sent: the URL or the request was refused before it left.
    Refused,
    /// Aborted by its owner or by the web service shutting down.
    Cancelled,
    Count
};

}  // namespace engine::net
