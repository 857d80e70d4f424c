#include "src/crosspromo/VaskDownloadText.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/net/Web.h"

namespace Vask {

void VaskDownloadText::DownLoad(std::string url) {
    StopAllRoutines();
    m_result = WAITTING;
    m_nDownloadCounter = 0;
    m_text.clear();
    StartRoutine(Transfer(std::move(url)));
}

engine::Routine VaskDownloadText::Transfer(std::string url) {
    for (;;) {
        const auto request = engine::net::Web::Of(GetWorld()).Get({.url = url, .timeout = TIMEOUT, .maxBytes = MAX_BYTES});
        co_await request;
        if (request->Succeeded()) {
            m_text = std::string(request->Text());
            m_result = SUCCESS;
            co_return;
        }
        GetWorld().GetLog().Info("[CrossPromotion] " + request->Error());
        if (m_nDownloadCounter >= MAX_RETRIES) {
            m_result = FAILED;
            co_return;
        }
        ++m_nDownloadCounter;
    }
}

}  // namespace Vask

VINTREL_COMPONENT(Vask::VaskDownloadText)
