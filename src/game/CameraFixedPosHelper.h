#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tamprig {

/// Pins its object's depth to a target's depth, keeping its own x and y.
class CameraFixedPosHelper : public engine::Component {
public:
    engine::Ref<engine::Transform> m_drill;
    float m_offset = 0;
    VINTREL_FIELDS(CameraFixedPosHelper, m_drill, m_offset)

protected:
    void OnLateUpdate() override;
};

}  // namespace Tamprig
