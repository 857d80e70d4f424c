#include "engine/sdk/ads/NextFrameQueue.h"

#include "engine/sdk/ads/internal/AdNetworkCore.h"

namespace engine::ads {

bool NextFrameQueue::RunOnNextFrame(std::function<void()> action) const {
    // Locked for the call: the network's thread may post while the frame loop drops the network.
    const std::shared_ptr<AdNetworkCore> core = m_core.lock();
    if (!core) return false;
    core->RunOnNextFrame(std::move(action));
    return true;
}

}  // namespace engine::ads
