#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <vector>

#include <fmt/format.h>

#include "engine/net/WebTransfer.h"
#include "engine/net/curl/CurlModuleApi.h"

// The curl module: libcurl (and through it TLS, HTTP/2, SSH, LDAP, Kerberos...) is loaded only
// when a run first reaches the network.
namespace engine::net {

namespace {

/// How long a worker sleeps between looks at its transfer's cancel flag, milliseconds.
constexpr int POLL_MS = 50;
constexpr const char* USER_AGENT = "Vintrel/0.1";
/// Loopback answers never go through a proxy named in the environment.
constexpr const char* NO_PROXY = "localhost,127.0.0.1,::1";

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;

/// Collects the body on the worker, within the size limit.
struct BodySink {
    const WebTransfer& transfer;
    std::size_t limit;
    std::vector<std::uint8_t> body;
    bool overflow = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    if (sink.transfer.IsCancelled()) return 0;
    if (bytes > sink.limit - sink.body.size()) {
        sink.overflow = true;
        return 0;  // anything but `bytes` makes curl stop with a write error
    }
    sink.body.insert(sink.body.end(), data, data + bytes);
    return bytes;
}

long Milliseconds(double seconds) { return static_cast<long>(seconds * 1000.0); }

void Configure(CURL* easy, const WebRequest::Settings& settings, BodySink& sink, char* error_buffer) {
    curl_easy_setopt(easy, CURLOPT_URL, settings.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM in worker threads
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(settings.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(settings.timeout));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBytes));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, settings.verifyTls ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, settings.verifyTls ? 2L : 0L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, NO_PROXY);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, USER_AGENT);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_buffer);
}

/// Turns curl's ending into the request's result and error text.
HttpOutcome Outcome(const WebTransfer& transfer, CURLcode code, long status, BodySink& sink, const char* error_buffer) {
    const auto& settings = transfer.GetSettings();
    const std::string detail = error_buffer[0] != '\0' ? error_buffer : curl_easy_strerror(code);
    const std::string what = "GET " + settings.url;
    if (code == CURLE_OK) {
        if (status >= 200 && status < 300) {
            return {WebResult::Success, status, std::move(sink.body), {}};
        }
        return {WebResult::HttpError, status, std::move(sink.body), fmt::format("{}: the server answered HTTP {}", what, status)};
    }
    WebResult result = WebResult::ConnectionError;
    std::string error;
    if (code == CURLE_OPERATION_TIMEDOUT) {
        result = WebResult::TimedOut;
        error = fmt::format("{}: timed out ({})", what, detail);
    } else if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && sink.overflow)) {
        result = WebResult::TooLarge;
        error = fmt::format("{}: the answer is larger than {} bytes", what, settings.maxBytes);
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        result = WebResult::TooManyRedirects;
        error = fmt::format("{}: more than {} redirects", what, settings.maxRedirects);
    } else if (code == CURLE_PARTIAL_FILE) {
        result = WebResult::Truncated;
        error = fmt::format("{}: the answer was cut short ({})", what, detail);
    } else {
        error = fmt::format("{}: {}", what, detail);
    }
    return {result, status, {}, std::move(error)};
}

HttpOutcome Perform(const WebTransfer& transfer) {
    GlobalInit();
    EasyHandle easy(curl_easy_init());
    MultiHandle multi(curl_multi_init());
    if (!easy || !multi)
        return {WebResult::ConnectionError, 0, {}, "GET " + transfer.GetSettings().url + ": curl could not start"};
    char error_buffer[CURL_ERROR_SIZE] = {};
    BodySink sink{.transfer = transfer, .limit = transfer.GetSettings().maxBytes, .body = {}};
    Configure(easy.get(), transfer.GetSettings(), sink, error_buffer);
    curl_multi_add_handle(multi.get(), easy.get());

    // The multi interface lets the worker look at the cancel flag while the transfer waits.
    CURLcode code = CURLE_OK;
    bool ended = false;
    while (!transfer.IsCancelled()) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            ended = true;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
                if (message->msg == CURLMSG_DONE) code = message->data.result;
            ended = true;
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, POLL_MS, nullptr);
    }
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi.get(), easy.get());

    if (transfer.IsCancelled() || !ended)
        return {WebResult::Cancelled, status, {}, "GET " + transfer.GetSettings().url + ": cancelled"};
    return Outcome(transfer, code, status, sink, error_buffer);
}

}  // namespace

}  // namespace engine::net

extern "C" __attribute__((visibility("default"))) const engine::net::CurlModuleApi* vintrel_net_curl_module() {
    static const engine::net::CurlModuleApi api{.version = engine::net::CurlModuleApi::VERSION, .perform = &engine::net::Perform};
    return &api;
}
