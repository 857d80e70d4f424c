#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::Layout() {
    Transform& tm = GetTransform();
    std::vector<RectTransform*> row;
    for (std::size_t i = 0; i < tm.GetChildCount(); ++i) {
        Transform& child = tm.GetChild(i);
        if (auto* rect = dynamic_cast<RectTransform*>(&child); rect && child.GetObject().IsActiveSelf()) row.push_back(rect);
    }
    if (row.empty()) return;
    const float spacing = std::max(m_spacing, 0.0f);
    float width = spacing * static_cast<float>(row.size() - 1);
    for (const RectTransform* rect : row) width += rect->GetSize().x;
    float left = -width * 0.5f;
    for (RectTransform* rect : row) {
        const float w = rect->GetSize().x;
        // The child's pivot decides where its anchored position sits within it.
        const float x = left + w * rect->GetPivot().x;
        rect->SetAnchoredPosition({x, rect->GetAnchoredPosition().y});
        left += w + spacing;
    }
}

}  // namespace engine

VINTREL_COMPONENT(engine::HorizontalLayoutGroup)
