#include "src/ui/UISnapItem.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

VINTREL_COMPONENT(UISnapItem)

void UISnapItem::SetUp(bool editor) {
    PreSet::SetUp(editor);
    m_rectTM.Reset(dynamic_cast<engine::RectTransform*>(&GetTransform()));
    m_TM.Reset(&GetTransform());
}

void UISnapItem::OnCreate() {
    PreSet::OnCreate();  // SetUp takes the transforms
    m_orgScale = GetTransform().GetLocalScale();
}

void UISnapItem::OnUpdate() {
    if (m_scaleFactor != 1.0f) GetTransform().SetLocalScale(m_orgScale * m_scaleFactor);
    if (m_isCurrItem) m_timeSinceSelected += GetWorld().GetTime().DeltaTime();
    else m_timeSinceSelected = 0.0f;
}
