#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"

namespace engine {
class World;
}

namespace engine::net {

class WebTransfer;

/// The world's web service: HTTP GETs carried out in the background.
///
/// - One service per world, reached through Of(world); a world that never installed one gets
///   NullWeb, which answers every request at once with a ConnectionError (tests and headless
///   runs never reach the network unless they install a real backend).
/// - Get never blocks and never throws: a URL that is not http or https, or that holds spaces
///   or control characters, gives a request that is done at once as Refused.
/// - Destroying the service cancels whatever it still carries; those requests read Cancelled.
/// - Call Get from the frame loop's thread.
class Web {
public:
    virtual ~Web();
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    /// The world's service; installs NullWeb on first use.
    static Web& Of(World& world);
    /// Replaces the world's service (requests of the old one end Cancelled) and returns it.
    static Web& Install(World& world, std::unique_ptr<Web> web);

    std::shared_ptr<WebRequest> Get(WebRequest::Settings settings);

    /// Requests handed to the backend (refused ones not counted).
    std::size_t RequestCount() const { return m_requestCount; }

    /// Settings brought into their documented ranges.
    static WebRequest::Settings Clamped(WebRequest::Settings settings);
    /// Why `url` can't be fetched, or empty when it can.
    static std::string CheckUrl(const std::string& url);

protected:
    Web() = default;
    /// Takes over a transfer: the backend must Finish it exactly once, from any thread.
    virtual void Start(std::shared_ptr<WebTransfer> transfer) = 0;

private:
    std::size_t m_requestCount = 0;
};

}  // namespace engine::net
