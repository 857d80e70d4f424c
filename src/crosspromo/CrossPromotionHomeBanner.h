#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Vask {

/// Shows the corner video banner while the home screen is up, once a promotional video is
/// ready, and hides it when the home screen goes (the run started).
class CrossPromotionHomeBanner : public engine::Component {
public:
    /// The home screen's object.
    engine::Ref<engine::SceneObject> m_home;
    VINTREL_FIELDS(CrossPromotionHomeBanner, m_home)

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    bool m_shown = false;
};

}  // namespace Vask
