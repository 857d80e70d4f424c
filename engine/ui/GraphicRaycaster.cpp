#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

VINTREL_COMPONENT(engine::GraphicRaycaster)

namespace engine {

Canvas* GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::GetEventCamera() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->GetEventCamera() : nullptr;
}

int GraphicRaycaster::GetSortOrderPriority() const {
    const Canvas* canvas = GetCanvas();
    return canvas && canvas->IsOverlay() ? canvas->GetSortingOrder() : BaseRaycaster::GetSortOrderPriority();
}

int GraphicRaycaster::GetRenderOrderPriority() const {
    const Canvas* canvas = GetCanvas();
    return canvas && canvas->IsOverlay() ? canvas->GetRenderOrder() : BaseRaycaster::GetRenderOrderPriority();
}

void GraphicRaycaster::Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    const Screen& screen = GetWorld().GetScreen();
    const glm::vec2 p = event.position;
    if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(screen.Width()) || p.y > static_cast<float>(screen.Height())) return;

    const auto& entries = canvas->GetGraphicEntries();
    const Camera* camera = canvas->GetEventCamera();
    const bool overlay = camera == nullptr;
    const Ray ray = canvas->ScreenPointToRay(p);
    const glm::vec3 view_forward = camera ? camera->GetTransform().Forward() : glm::vec3(0.0f, 0.0f, 1.0f);

    m_candidates.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Canvas::GraphicEntry& entry = entries[i];
        const Graphic& graphic = *entry.graphic;
        if (!graphic.IsRaycastTarget() || !graphic.IsActiveAndEnabled()) continue;
        glm::vec2 local;
        const bool crosses = overlay ? Canvas::OverlayLocalPoint(entry, p, local) : Canvas::LocalPoint(entry, ray, local);
        if (!crosses || !Canvas::RectContains(entry.rect, local)) continue;
        if (m_ignoreReversedGraphics && glm::dot(view_forward, graphic.GetTransform().Forward()) <= 0) continue;
        if (!graphic.PassesRaycastFilter()) continue;
        const glm::vec3 world = graphic.GetTransform().TransformPoint(glm::vec3(local, 0.0f));
        m_candidates.push_back({static_cast<int>(i), graphic.GetDepth(), world});
    }
    std::sort(m_candidates.begin(), m_candidates.end(), [](const Candidate& a, const Candidate& b) { return a.depth > b.depth; });

    const float distance =
        camera ? glm::dot(canvas->GetTransform().GetPosition() - camera->GetTransform().GetPosition(), view_forward) : 0.0f;
    for (const Candidate& c : m_candidates) {
        RaycastResult r;
        r.gameObject.Reset(&entries[static_cast<std::size_t>(c.entry)].graphic->GetObject());
        r.module.Reset(this);
        r.distance = distance;
        r.index = static_cast<float>(results.size());
        r.depth = c.depth;
        r.sortingOrder = canvas->GetSortingOrder();
        r.worldPosition = c.world;
        r.worldNormal = -view_forward;
        r.screenPosition = p;
        results.push_back(std::move(r));
    }
}

}  // namespace engine
