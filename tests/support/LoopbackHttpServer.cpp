#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

namespace vintrel::test {

namespace {

using Clock = std::chrono::steady_clock;

/// How long the threads wait on a socket before looking at the stop flag, milliseconds.
constexpr int SLICE_MS = 10;
constexpr std::size_t MAX_HEAD = 16 * 1024;
constexpr std::size_t FILLER_CHUNK = 16 * 1024;

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int BoundPort(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

/// The peer has closed its side (or the socket failed).
bool PeerClosed(int socket) {
    pollfd fd{socket, POLLIN, 0};
    if (::poll(&fd, 1, 0) <= 0) return false;
    if (fd.revents & (POLLERR | POLLHUP)) return true;
    char byte;
    return ::recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0) throw std::runtime_error(std::string("loopback server: socket: ") + std::strerror(errno));
    const int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    const sockaddr_in address = Loopback(0);
    if (::bind(m_listen, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(m_listen, 64) != 0) {
        const std::string why = std::strerror(errno);
        ::close(m_listen);
        throw std::runtime_error("loopback server: bind/listen on 127.0.0.1: " + why);
    }
    m_port = BoundPort(m_listen);
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    m_stopping = true;
    m_acceptor.join();
    // The acceptor has stopped: nobody adds connections any more.
    for (std::thread& connection : m_connections) connection.join();
    ::close(m_listen);
}

void LoopbackHttpServer::Serve(std::string path, HttpFixture fixture) {
    std::lock_guard lock(m_mutex);
    m_fixtures[std::move(path)] = std::move(fixture);
}

std::string LoopbackHttpServer::Host() const { return fmt::format("127.0.0.1:{}", m_port); }

std::string LoopbackHttpServer::Url(std::string_view target) const { return "http://" + Host() + std::string(target); }

std::size_t LoopbackHttpServer::RequestCount() const {
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::string LoopbackHttpServer::UnreachableHost() {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(0);
    ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    const int port = BoundPort(probe);
    ::close(probe);  // bound, never listened on, now free: a connection there is refused
    return fmt::format("127.0.0.1:{}", port);
}

bool LoopbackHttpServer::Await(const std::function<bool()>& done, const std::function<void()>& step, double limit) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(limit);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        if (step) step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void LoopbackHttpServer::AcceptLoop() {
    while (!m_stopping) {
        pollfd fd{m_listen, POLLIN, 0};
        if (::poll(&fd, 1, SLICE_MS) <= 0) continue;
        const int socket = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        std::lock_guard lock(m_mutex);
        m_connections.emplace_back([this, socket] { ServeConnection(socket); });
    }
}

HttpFixture LoopbackHttpServer::FixtureFor(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_fixtures.find(path);
    return it == m_fixtures.end() ? HttpFixture::NotFound() : it->second;
}

void LoopbackHttpServer::ServeConnection(int socket) {
    // Short send time-outs let a blocked send look at the stop flag.
    const timeval slice{0, SLICE_MS * 1000};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &slice, sizeof(slice));

    auto receive_head = [&]() -> std::string {
        std::string head;
        char buffer[2048];
        while (!m_stopping && head.find("\r\n\r\n") == std::string::npos && head.size() < MAX_HEAD) {
            pollfd fd{socket, POLLIN, 0};
            if (::poll(&fd, 1, SLICE_MS) <= 0) continue;
            const ssize_t got = ::recv(socket, buffer, sizeof(buffer), 0);
            if (got <= 0) return {};
            head.append(buffer, static_cast<std::size_t>(got));
        }
        return head;
    };
    // False once the client has gone or the server stops.
    auto send_all = [&](std::string_view data) {
        while (!data.empty()) {
            if (m_stopping) return false;
            const ssize_t sent = ::send(socket, data.data(), data.size(), MSG_NOSIGNAL);
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
            if (sent <= 0) return false;
            data.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    };

    const std::string head = receive_head();
    const std::size_t line_end = head.find("\r\n");
    if (line_end == std::string::npos) {
        ::close(socket);
        return;
    }
    // "GET /json/?fields=8194 HTTP/1.1"
    const std::string line = head.substr(0, line_end);
    const std::size_t first = line.find(' ');
    const std::size_t second = line.find(' ', first + 1);
    const std::string target = first == std::string::npos ? std::string() : line.substr(first + 1, second - first - 1);
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(target);
    }
    const HttpFixture fixture = FixtureFor(target.substr(0, target.find('?')));

    bool client_gone = false;
    const auto until = Clock::now() + std::chrono::duration<double>(fixture.delaySeconds);
    while (!m_stopping && (Clock::now() < until || (fixture.held && !m_released))) {
        if (PeerClosed(socket)) {
            client_gone = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(SLICE_MS));
    }

    if (!client_gone && !m_stopping) {
        std::string reply = fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nConnection: close\r\n", fixture.status,
                                        fixture.reason, fixture.contentType);
        if (!fixture.closeDelimited) {
            const std::size_t length = fixture.contentLength.value_or(fixture.body.size() + fixture.fillerBytes);
            reply += fmt::format("Content-Length: {}\r\n", length);
        }
        for (const auto& [name, value] : fixture.headers) reply += name + ": " + value + "\r\n";
        reply += "\r\n";
        reply += fixture.body;
        client_gone = !send_all(reply);
        const std::string chunk(FILLER_CHUNK, 'x');
        for (std::size_t left = fixture.fillerBytes; left > 0 && !client_gone;) {
            const std::size_t now = std::min(left, chunk.size());
            client_gone = !send_all(std::string_view(chunk).substr(0, now));
            left -= now;
        }
    }
    if (client_gone && !m_stopping) ++m_closedByClient;
    ::shutdown(socket, SHUT_WR);
    ::close(socket);
}

}  // namespace vintrel::test
