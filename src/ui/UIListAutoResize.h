#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

/// Widens its own rectangle with a list's content, never below a minimum width.
class UIListAutoResize : public engine::Component {
public:
    /// The list content's rectangle.
    engine::Ref<engine::RectTransform> m_holderList;
    engine::Ref<engine::RectTransform> m_rect;
    float m_fXMinSize = 450.0f;
    float m_fItemSize = 0.0f;
    float m_fExtra = 0.0f;
    VINTREL_FIELDS(UIListAutoResize, m_holderList, m_rect, m_fXMinSize, m_fItemSize, m_fExtra)

protected:
    void OnCreate() override;
    void OnUpdate() override;
};
