#include "engine/net/WebTransfer.h"

namespace engine::net {

bool WebTransfer::Finish(WebResult result, long code, std::vector<std::uint8_t> body, std::string error) {
    if (m_claimed.exchange(true, std::memory_order_acq_rel)) return false;
    m_result = result;
    m_code = code;
    m_body = std::move(body);
    m_error = std::move(error);
    m_done.store(true, std::memory_order_release);
    return true;
}

}  // namespace engine::net
