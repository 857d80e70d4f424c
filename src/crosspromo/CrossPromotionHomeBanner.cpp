#include "src/crosspromo/CrossPromotionHomeBanner.h"

#include <glm/vec3.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "src/crosspromo/UIVaskCrossPromotionBanner.h"
#include "src/crosspromo/VaskCrossPromotionHandler.h"

namespace Vask {

void CrossPromotionHomeBanner::OnUpdate() {
    const engine::SceneObject* home = m_home.Get();
    const bool on_home = home && home->IsActiveInHierarchy();
    if (!on_home) {
        if (m_shown) UIVaskCrossPromotionBanner::HideCrossPromotion();
        m_shown = false;
        return;
    }
    if (m_shown) return;
    const VaskCrossPromotionHandler* handler = VaskCrossPromotionHandler::Instance();
    if (!handler || !handler->IsAvailable()) return;
    m_shown = UIVaskCrossPromotionBanner::ShowCrossPromotion(UIVaskCrossPromotionBanner::TL, glm::vec3(0.0f));
}

void CrossPromotionHomeBanner::OnDisable() {
    if (m_shown) UIVaskCrossPromotionBanner::HideCrossPromotion();
    m_shown = false;
}

}  // namespace Vask

VINTREL_COMPONENT(Vask::CrossPromotionHomeBanner)
