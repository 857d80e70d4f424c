#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/core/Ref.h"
#include "engine/sdk/ads/AdSignal.h"
#include "engine/sdk/ads/AdTypes.h"

namespace engine {
class SceneObject;
}

namespace engine::ads {

/// What one advert handle and the network share: its load state and its signals. The handle
/// owns it together with the network's pending events, so an event raised after the handle
/// is gone finds it silenced instead of freed.
class AdSlot {
public:
    enum class State { Empty, Loading, Loaded, Shown, Destroyed };

    AdSlot(AdFormat format, std::string unit_id) : m_format(format), m_unitId(std::move(unit_id)) {}

    AdFormat GetFormat() const { return m_format; }
    const std::string& GetUnitId() const { return m_unitId; }

    State GetState() const;
    bool IsLoaded() const { return GetState() == State::Loaded; }
    bool IsDestroyed() const { return GetState() == State::Destroyed; }
    /// A new load: returns its number, which the answer must carry to count.
    std::uint64_t BeginLoad();
    /// The answer of load `load`: false when a later load or Destroy superseded it.
    bool FinishLoad(std::uint64_t load, bool filled);
    /// Loaded → shown; false when it was not loaded.
    bool TakeForShow();
    /// Silences every signal (waits for a handler running on another thread).
    void Destroy();

    AdSignal<> loaded;
    AdSignal<const AdError&> failedToLoad;
    AdSignal<> opened;
    AdSignal<> closed;
    AdSignal<const AdError&> failedToShow;
    AdSignal<const Reward&> reward;
    AdSignal<> impression;
    AdSignal<const AdValue&> paid;

    // Banner only, frame loop only.
    bool bannerShown = true;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    AdSize bannerSize;
    Ref<SceneObject> bannerStrip;

private:
    const AdFormat m_format;
    const std::string m_unitId;
    mutable std::mutex m_mutex;
    State m_state = State::Empty;
    std::uint64_t m_load = 0;
};

}  // namespace engine::ads
