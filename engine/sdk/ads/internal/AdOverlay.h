#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sdk/ads/AdNetworkSettings.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace engine::ads {

class AdNetworkCore;
class AdSlot;

/// A shown full-screen advert: "Test advert", the seconds left and a close button
/// ("AdCloseButton"), drawn above everything and taking every touch: the game's view of the
/// pointer is captured from its creation until it closes. Counts in unscaled time
/// (game time stands still meanwhile); the viewer plan decides whether it closes itself.
class AdOverlay : public Component {
public:
    struct Plan {
        double seconds = 5;
        ViewerMode viewer = ViewerMode::Watch;
        double early_close_seconds = 1;
    };

    static constexpr int SORTING_ORDER = 32000;
    static constexpr const char* CLOSE_BUTTON = "AdCloseButton";

    /// Builds the overlay on a new persistent object.
    static AdOverlay& Create(World& world, std::weak_ptr<AdNetworkCore> core, std::shared_ptr<AdSlot> slot, const Plan& plan);

    /// Closes it now (the close button); the reward counts only once the countdown ended.
    void Close();
    bool IsCountdownOver() const { return m_over; }
    double GetRemainingSeconds() const;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Build();
    void ShowRemaining();
    void Finish();

    std::weak_ptr<AdNetworkCore> m_core;
    std::shared_ptr<AdSlot> m_slot;
    Plan m_plan;
    double m_elapsed = 0;
    bool m_over = false;
    bool m_closed = false;
    Ref<Text> m_countdown;
};

}  // namespace engine::ads
