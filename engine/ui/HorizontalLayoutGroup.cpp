#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::Layout() {
    Transform& tm = GetTransform();
    std::vector<RectTransform*>& row = m_row;
    row.clear();
    for (std::size_t i = 0; i < tm.GetChildCount(); ++i) {
        Transform& child = tm.GetChild(i);
        if (RectTransform* rect = RectTransform::Of(&child); rect && child.GetObject().IsActiveSelf()) row.push_back(rect);
    }
    if (row.empty()) return;
    // Every child's size hangs from this one rectangle, which placing them does not change.
    const RectTransform* own = RectTransform::Of(&tm);
    const glm::vec4 parent_rect = own ? own->GetRect() : glm::vec4(0.0f);
    const float spacing = std::max(m_spacing, 0.0f);
    float width = spacing * static_cast<float>(row.size() - 1);
    for (const RectTransform* rect : row) width += rect->RectIn(parent_rect).z;
    float left = -width * 0.5f;
    for (RectTransform* rect : row) {
        const float w = rect->RectIn(parent_rect).z;
        // The child's pivot decides where its anchored position sits within it.
        const float x = left + w * rect->GetPivot().x;
        rect->SetAnchoredPositionIn({x, rect->GetAnchoredPosition().y}, parent_rect);
        left += w + spacing;
    }
}

}  // namespace engine

VINTREL_COMPONENT(engine::HorizontalLayoutGroup)
