#include "engine/ui/UiLocator.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<glm::vec2> UiLocator::ScreenCentreOf(World& world, std::string_view name) {
    for (Graphic* graphic : world.FindObjectsOfType<Graphic>()) {
        if (graphic->GetObject().GetName() != name || !graphic->IsActiveAndEnabled()) continue;
        Canvas* canvas = graphic->GetCanvas();
        if (!canvas) continue;
        canvas->GetGraphicEntries();  // brings the layout up to date
        const glm::vec4 r = graphic->GetRectTransform().GetRect();
        const glm::vec3 centre = graphic->GetTransform().TransformPoint(glm::vec3(r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0.0f));
        if (const Camera* camera = canvas->GetEventCamera()) return glm::vec2(camera->WorldToScreenPoint(centre));
        return glm::vec2(centre);
    }
    return std::nullopt;
}

}  // namespace engine
