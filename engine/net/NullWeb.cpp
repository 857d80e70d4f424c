#include "engine/net/NullWeb.h"

#include "engine/net/WebTransfer.h"

namespace engine::net {

void NullWeb::Start(std::shared_ptr<WebTransfer> transfer) {
    transfer->Finish(WebResult::ConnectionError, 0, {},
                     "no network in this run (null web service): " + transfer->GetSettings().url);
}

}  // namespace engine::net
