#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sdk/ads/AdTypes.h"

namespace engine {
class World;
}

namespace engine::ads {

class AdSlot;

/// A banner's strip: drawn at the banner's position while the banner is loaded and shown,
/// below any full-screen overlay. It does not take touches.
class AdBannerStrip : public Component {
public:
    static constexpr int SORTING_ORDER = 31000;
    static constexpr const char* STRIP = "AdBannerStrip";

    /// Builds the strip on a new persistent object, hidden until the banner has loaded.
    static AdBannerStrip& Create(World& world, std::shared_ptr<AdSlot> slot);

protected:
    void OnLateUpdate() override;

private:
    void Build();
    void Layout(BannerPosition position);

    std::weak_ptr<AdSlot> m_slot;
    Ref<SceneObject> m_strip;
    bool m_laidOut = false;
    BannerPosition m_position = BannerPosition::Bottom;
};

}  // namespace engine::ads
