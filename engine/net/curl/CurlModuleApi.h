#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/WebResult.h"

namespace engine::net {

class WebTransfer;

/// How one GET ended, as the curl module hands it back to the pool that finishes the transfer.
struct HttpOutcome {
    WebResult result = WebResult::ConnectionError;
    /// The last HTTP status received, 0 when none.
    long code = 0;
    std::vector<std::uint8_t> body;
    std::string error;
};

/// What the curl module's entry point CURL_MODULE_ENTRY gives. The module reads the transfer's
/// settings and cancel flag only (both inline), so it needs nothing of the engine.
struct CurlModuleApi {
    /// Bumped whenever this struct or HttpOutcome changes; a module of another version is refused.
    static constexpr int VERSION = 1;

    int version = VERSION;
    /// Carries out the transfer's GET on the calling thread; returns early, Cancelled, once the
    /// transfer is cancelled. May throw std::bad_alloc.
    HttpOutcome (*perform)(const WebTransfer& transfer) = nullptr;

    bool IsComplete() const { return perform != nullptr; }
};

/// The module file, in the executable's folder.
inline constexpr const char* CURL_MODULE_FILE = "vintrel_net_libcurl.so";
/// `extern "C" const CurlModuleApi* vintrel_net_curl_module()`.
inline constexpr const char* CURL_MODULE_ENTRY = "vintrel_net_curl_module";

}  // namespace engine::net
