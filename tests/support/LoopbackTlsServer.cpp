#include "tests/support/LoopbackTlsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace vintrel::test {

namespace {

/// How long the acceptor waits before looking at the stop flag, milliseconds.
constexpr int SLICE_MS = 10;
/// A client that stalls mid-handshake or mid-request is dropped after this, seconds.
constexpr int CONNECTION_TIMEOUT_S = 5;
constexpr std::size_t MAX_HEAD = 16 * 1024;
constexpr long CERTIFICATE_LIFETIME_S = 3600;

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct ContextDeleter {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
struct SslDeleter {
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("loopback TLS server: " + what); }

/// A certificate for 127.0.0.1 signed by its own key: valid in form, trusted by nobody.
std::unique_ptr<X509, CertificateDeleter> SelfSigned(EVP_PKEY* key) {
    std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
    if (!certificate) Fail("X509_new");
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), CERTIFICATE_LIFETIME_S);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    X509_EXTENSION* address = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    if (!address) Fail("subject alternative name");
    X509_add_ext(certificate.get(), address, -1);
    X509_EXTENSION_free(address);
    if (X509_sign(certificate.get(), key, EVP_sha256()) == 0) Fail("X509_sign");
    return certificate;
}

}  // namespace

struct LoopbackTlsServer::Tls {
    std::unique_ptr<SSL_CTX, ContextDeleter> context;
};

LoopbackTlsServer::LoopbackTlsServer(std::string body) : m_body(std::move(body)), m_tls(std::make_unique<Tls>()) {
    const std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
    if (!key) Fail("key generation");
    const auto certificate = SelfSigned(key.get());
    m_tls->context.reset(SSL_CTX_new(TLS_server_method()));
    if (!m_tls->context || SSL_CTX_use_certificate(m_tls->context.get(), certificate.get()) != 1 ||
        SSL_CTX_use_PrivateKey(m_tls->context.get(), key.get()) != 1)
        Fail("TLS context");

    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0) Fail(std::string("socket: ") + std::strerror(errno));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(m_listen, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(m_listen, 16) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        const std::string why = std::strerror(errno);
        ::close(m_listen);
        Fail("bind/listen on 127.0.0.1: " + why);
    }
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackTlsServer::~LoopbackTlsServer() {
    m_stopping = true;
    m_acceptor.join();
    ::close(m_listen);
}

std::string LoopbackTlsServer::Url(std::string_view target) const {
    return fmt::format("https://127.0.0.1:{}{}", m_port, target);
}

void LoopbackTlsServer::AcceptLoop() {
    while (!m_stopping) {
        pollfd fd{m_listen, POLLIN, 0};
        if (::poll(&fd, 1, SLICE_MS) <= 0) continue;
        const int socket = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket >= 0) ServeConnection(socket);
    }
}

void LoopbackTlsServer::ServeConnection(int socket) {
    const timeval limit{CONNECTION_TIMEOUT_S, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    const std::unique_ptr<SSL, SslDeleter> ssl(SSL_new(m_tls->context.get()));
    if (!ssl || SSL_set_fd(ssl.get(), socket) != 1 || SSL_accept(ssl.get()) != 1) {
        ++m_failedHandshakes;
        ::close(socket);
        return;
    }
    std::string head;
    char buffer[2048];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < MAX_HEAD) {
        const int got = SSL_read(ssl.get(), buffer, sizeof(buffer));
        if (got <= 0) break;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    if (head.find("\r\n\r\n") != std::string::npos) {
        const std::string reply =
            fmt::format("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                        m_body.size(), m_body);
        if (SSL_write(ssl.get(), reply.data(), static_cast<int>(reply.size())) > 0) ++m_answered;
        SSL_shutdown(ssl.get());
    }
    ::close(socket);
}

}  // namespace vintrel::test
