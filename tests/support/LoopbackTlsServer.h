#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace vintrel::test {

/// An HTTPS server on 127.0.0.1 with a self-signed certificate made at start, so a client
/// that checks certificates must refuse it. Every GET gets HTTP 200 with the given body.
///
/// - One thread accepts and serves connections one after another; destruction joins it.
/// - Counts answered requests and handshakes the client broke off.
class LoopbackTlsServer {
public:
    explicit LoopbackTlsServer(std::string body);
    ~LoopbackTlsServer();
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    /// "https://127.0.0.1:<port>" followed by `target`.
    std::string Url(std::string_view target) const;
    std::size_t Answered() const { return m_answered.load(); }
    std::size_t FailedHandshakes() const { return m_failedHandshakes.load(); }

private:
    struct Tls;

    void AcceptLoop();
    void ServeConnection(int socket);

    const std::string m_body;
    std::unique_ptr<Tls> m_tls;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<std::size_t> m_answered{0};
    std::atomic<std::size_t> m_failedHandshakes{0};
    std::thread m_acceptor;
};

}  // namespace vintrel::test
