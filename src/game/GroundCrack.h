#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tamprig {

class PileEntity;

/// The ground hole under a pile; it widens as the pile's holder sinks.
class GroundCrack : public engine::Component {
public:
    /// Set by the pile's set-up.
    engine::Ref<PileEntity> m_owned;
    /// x: scale at depth 0; y: scale at full depth.
    glm::vec2 m_scaleRange{1.0f, 1.0f};
    /// Depth at which the hole reaches full scale.
    float m_dis = 1;
    VINTREL_FIELDS(GroundCrack, m_scaleRange, m_dis)

protected:
    void OnUpdate() override;
};

}  // namespace Tamprig
