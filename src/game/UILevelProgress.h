#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextElement.h"

namespace Tamprig {

/// An alternative level progress bar: current and next level numbers and a meter that fills
/// toward a target at one full bar per second.
class UILevelProgress : public engine::Component {
public:
    engine::Ref<engine::TextElement> m_currLvlText;
    engine::Ref<engine::TextElement> m_nextLvlText;
    /// Used as a fill bar, 0..1.
    engine::Ref<engine::Image> m_meter;
    float m_desiredAmount = 0.0f;
    VINTREL_FIELDS(UILevelProgress, m_currLvlText, m_nextLvlText, m_meter, m_desiredAmount)

    void SetUp();
    void SetDesiredAmount(float desired) { m_desiredAmount = desired; }

protected:
    void OnUpdate() override;
};

}  // namespace Tamprig
