#include "src/crosspromo/VaskCPVideoMarker.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "src/crosspromo/UIVaskCrossPromotionBanner.h"

namespace Vask {

void VaskCPVideoMarker::OnUpdate() {
    engine::RectTransform* frame = UIVaskCrossPromotionBanner::GetVideoTransform();
    if (!frame) return;
    const engine::Transform& self = GetObject().GetTransform();
    const glm::vec3 position = self.GetPosition();
    const engine::Canvas* canvas = m_canvas.Get();
    const engine::Camera* camera = canvas ? canvas->GetWorldCamera() : nullptr;
    frame->SetPosition(camera ? camera->WorldToScreenPoint(position) : glm::vec3(position.x, position.y, 0.0f));
    frame->SetRotation(self.GetRotation());
    frame->SetLocalScale(self.GetLocalScale());
}

}  // namespace Vask

VINTREL_COMPONENT(Vask::VaskCPVideoMarker)
