#pragma once

#include <functional>
#include <memory>

namespace engine::ads {

class AdNetworkCore;

/// A hold on a network's next-frame queue that outlives the AdNetwork object: advert event
/// handlers on the network's thread keep one to move their work onto the frame loop. Copyable;
/// any thread. Empty (default) or once its network is gone, it posts nothing.
class NextFrameQueue {
public:
    NextFrameQueue() = default;

    /// Runs `action` on the frame loop during the next frame; false (and `action` dropped) when
    /// the network is gone.
    bool RunOnNextFrame(std::function<void()> action) const;
    /// The network was replaced or destroyed (or there never was one).
    bool Expired() const { return m_core.expired(); }

private:
    friend class AdNetwork;
    explicit NextFrameQueue(std::weak_ptr<AdNetworkCore> core) : m_core(std::move(core)) {}

    std::weak_ptr<AdNetworkCore> m_core;
};

}  // namespace engine::ads
