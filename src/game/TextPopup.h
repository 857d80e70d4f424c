#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Tamprig {

/// One judgement word ("Perfect!", ...), made in the scene: pops in with a springy bounce,
/// holds, then grows toward twice its size as it fades out, and deactivates itself a little
/// under 1.15 s after ShowText().
class TextPopup : public engine::Component {
public:
    /// Seconds of animation since the popup was shown.
    float m_stateTimer = 0.0f;
    /// Seconds left before the animation runs; never positive after ShowText().
    float m_delayTimer = -1.0f;
    /// Carries the popup's opacity; the first group under the popup when not set.
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    VINTREL_FIELDS(TextPopup, m_stateTimer, m_delayTimer, m_canvasGroup)

    /// Shows the popup and (re)starts its animation from scale 0.
    void ShowText();

    /// Seconds after which the fade has reached zero.
    static constexpr float FADE_END = 1.15f;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Tamprig
