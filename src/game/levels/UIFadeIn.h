#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

/// Fades its UI group in each time it is enabled, after a delay; the group takes touches
/// from the moment it is half visible.
class UIFadeIn : public engine::Component {
public:
    /// Alpha gained per second.
    static constexpr float FADE_IN_SPEED = 5.0f;
    static constexpr float TOUCHABLE_ALPHA = 0.5f;

    /// Seconds to wait before fading starts.
    float m_delayTimer = 0.0f;
    /// Seconds since enabling, minus the delay.
    float m_timer = 0.0f;
    /// The group faded; the one on the same object when not set.
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    VINTREL_FIELDS(UIFadeIn, m_delayTimer, m_canvasGroup)

protected:
    void OnEnable() override;
    void OnUpdate() override;
};
