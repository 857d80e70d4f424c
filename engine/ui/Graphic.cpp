#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Graphic::MakeDraw(const glm::vec4&, UiDraw&) const { return false; }

void Graphic::OnAttached() {
    if (!dynamic_cast<RectTransform*>(&GetTransform())) GetObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }

Canvas* Graphic::GetCanvas() const { return GetObject().GetComponentInParent<Canvas>(); }

int Graphic::GetDepth() const {
    Canvas* canvas = GetCanvas();
    if (!canvas || !IsActiveAndEnabled() || !canvas->IsActiveAndEnabled()) return -1;
    canvas->GetGraphicEntries();  // brings the depths up to date
    return m_depth;
}

bool Graphic::PassesRaycastFilter() const { return IsActiveAndEnabled() && CanvasGroup::BlocksRaycastsFor(GetObject()); }

}  // namespace engine
