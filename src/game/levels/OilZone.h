#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Tamprig {

class DrillOilWater;
class PileEntity;

/// An oil pocket: its surface and the rock in it; several piles may strike one pocket.
class OilZone : public engine::Component {
public:
    engine::Ref<DrillOilWater> m_water;
    engine::Ref<engine::Transform> m_rock;
    VINTREL_FIELDS(OilZone, m_water, m_rock)

    /// Authoring aid: puts the rock under the pile's perfect depth, unrotated.
    void SetUp(const PileEntity& pile);
};

}  // namespace Tamprig
