#include "engine/net/WebRequest.h"

#include "engine/net/WebTransfer.h"

namespace engine::net {

namespace {
const std::string NO_TEXT;
}  // namespace

WebRequest::WebRequest(std::shared_ptr<WebTransfer> transfer) : m_transfer(std::move(transfer)) {}

WebRequest::~WebRequest() {
    // Nobody can read the answer any more: free the worker and the connection.
    if (!m_transfer->IsDone()) m_transfer->Cancel();
}

bool WebRequest::IsDone() const { return m_transfer->IsDone(); }

WebResult WebRequest::GetResult() const { return m_transfer->IsDone() ? m_transfer->GetResult() : WebResult::InProgress; }

long WebRequest::ResponseCode() const { return m_transfer->IsDone() ? m_transfer->GetCode() : 0; }

std::string_view WebRequest::Text() const {
    const auto bytes = Bytes();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> WebRequest::Bytes() const {
    if (!m_transfer->IsDone()) return {};
    return m_transfer->GetBody();
}

const std::string& WebRequest::Error() const { return m_transfer->IsDone() ? m_transfer->GetError() : NO_TEXT; }

const WebRequest::Settings& WebRequest::GetSettings() const { return m_transfer->GetSettings(); }

void WebRequest::Abort() {
    m_transfer->Cancel();
    m_transfer->Finish(WebResult::Cancelled, 0, {}, "request for " + m_transfer->GetSettings().url + " cancelled");
}

}  // namespace engine::net
