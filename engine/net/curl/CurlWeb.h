#pragma once

#include <filesystem>
#include <memory>

#include "engine/net/Web.h"

namespace engine::net {

/// The web service over libcurl: a pool of worker threads, each carrying one transfer at a
/// time; requests beyond the pool's size wait in a queue in the order they came.
///
/// - libcurl lives in a module beside the executable, loaded by the first transfer on its
///   worker; when it cannot be loaded every request ends ConnectionError naming the module
///   file and why.
/// - Only http and https, also for redirects; https certificates and host names are checked
///   unless the request turns that off.
/// - A cancelled transfer (its request destroyed or aborted) is dropped within about 50 ms,
///   queued or running, and its connection closed.
/// - Destruction cancels everything still queued or running and joins the workers.
class CurlWeb : public Web {
public:
    struct Settings {
        /// Transfers carried at once (1..16).
        int workers = 4;
        /// The curl module; empty for DefaultModule().
        std::filesystem::path module = {};
    };

    /// The module beside the running executable.
    static std::filesystem::path DefaultModule();

    explicit CurlWeb(Settings settings);
    CurlWeb() : CurlWeb(Settings{}) {}
    ~CurlWeb() override;

protected:
    void Start(std::shared_ptr<WebTransfer> transfer) override;

private:
    class Pool;
    std::unique_ptr<Pool> m_pool;
};

}  // namespace engine::net
