#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/HttpFixture.h"

namespace vintrel::test {

/// A small HTTP/1.1 server on 127.0.0.1 with a port of its own choosing, answering GETs
/// with fixtures by path (the query is ignored; unknown paths get a 404). Nothing in the
/// tests reaches an outside address.
///
/// - One thread accepts, one thread serves each connection; every answer closes its
///   connection. Destruction stops waiting answers and joins every thread.
/// - It records each request's target (path and query) and counts the connections whose
///   client hung up before the whole answer was sent.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Serve(std::string path, HttpFixture fixture);
    /// Lets every held answer go, waiting or still to come.
    void ReleaseHeld() { m_released = true; }

    int Port() const { return m_port; }
    /// "127.0.0.1:<port>".
    std::string Host() const;
    /// "http://127.0.0.1:<port>" followed by `target`.
    std::string Url(std::string_view target) const;

    std::size_t RequestCount() const;
    std::vector<std::string> Requests() const;
    std::size_t ClosedByClient() const { return m_closedByClient.load(); }

    /// A loopback host whose port nobody listens on (connections are refused).
    static std::string UnreachableHost();
    /// Calls `step` until `done` holds or `limit` seconds of real time have passed; true when done.
    static bool Await(const std::function<bool()>& done, const std::function<void()>& step = {}, double limit = 10);

private:
    void AcceptLoop();
    void ServeConnection(int socket);
    HttpFixture FixtureFor(const std::string& path) const;

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_released{false};
    std::atomic<std::size_t> m_closedByClient{0};
    mutable std::mutex m_mutex;
    std::map<std::string, HttpFixture> m_fixtures;
    std::vector<std::string> m_requests;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

}  // namespace vintrel::test
