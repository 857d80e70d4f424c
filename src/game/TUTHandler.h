#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tamprig {

class PileEntity;

/// The tutorial level's overlay: a hint to hold, then a hint to release once the pile is deep
/// enough, and two bars beside the pile showing how far it must sink before a release stops
/// failing and how long the success band is.
class TUTHandler : public engine::Component {
public:
    /// Placed at the pile's position: the ground reference of the bars.
    engine::Ref<engine::Transform> m_mask;
    /// Carries the bars; follows the pile's sinking part every frame.
    engine::Ref<engine::Transform> m_holder;
    /// The depth that still fails.
    engine::Ref<engine::RectTransform> m_failRect;
    engine::Ref<engine::RectTransform> m_successRect;
    engine::Ref<engine::SceneObject> m_holdToDrillHolder;
    engine::Ref<engine::SceneObject> m_releaseToStopHolder;
    VINTREL_FIELDS(TUTHandler, m_mask, m_holder, m_failRect, m_successRect, m_holdToDrillHolder, m_releaseToStopHolder)

    /// The pile being taught; set by SetUp.
    engine::Ref<PileEntity> m_target;

    /// Teaches `entity`: places the bars at it, sizes them from its markers, shows the hold hint.
    void SetUp(PileEntity* entity);
    void ShowReleaseToStopDrill();
    /// Hides both hints: once a pile is released the camera moves on, and a hint left at the
    /// pile would slide off the screen.
    void HideHints();

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Tamprig
