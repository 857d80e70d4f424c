#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/PreSet.h"

/// An item of a snapping list: the list's owner sets its scale factor and whether it is the
/// current item; the item scales itself and counts how long it has been current.
class UISnapItem : public PreSet {
public:
    int m_nID = -1;
    engine::Ref<engine::RectTransform> m_rectTM;
    engine::Ref<engine::Transform> m_TM;
    bool m_isCurrItem = false;
    float m_scaleFactor = 1.0f;
    glm::vec3 m_orgScale{1.0f};
    float m_timeSinceSelected = 0.0f;
    VINTREL_FIELDS(UISnapItem, m_nID, m_rectTM, m_TM, m_isCurrItem, m_scaleFactor, m_orgScale, m_timeSinceSelected)

    void SetUp(bool editor) override;
    /// Scaled seconds since the item became current; 0 while it is not.
    float GetTimeSinceSelected() const { return m_timeSinceSelected; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
};
