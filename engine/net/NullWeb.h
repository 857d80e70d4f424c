#pragma once

#include "engine/net/Web.h"

namespace engine::net {

/// The web service of runs without a network: every request ends at once as a
/// ConnectionError, so callers take their offline path.
class NullWeb : public Web {
protected:
    void Start(std::shared_ptr<WebTransfer> transfer) override;
};

}  // namespace engine::net
