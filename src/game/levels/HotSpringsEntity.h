#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "src/game/PileEntity.h"

namespace Tamprig {

class CombineEffect;

/// A pile of a hot-spring level: sinks 10 % faster and spouts hot water after a good drive
/// until it is no longer the active pile.
class HotSpringsEntity : public PileEntity {
public:
    static constexpr float SPEED_BOOST = 1.1f;

    engine::Ref<CombineEffect> m_waterEffect;
    VINTREL_FIELDS_EXTEND(HotSpringsEntity, PileEntity, m_waterEffect)

    float GetSpeed() const override { return PileEntity::GetSpeed() * SPEED_BOOST; }
    void DriveGood() override;
    void OnActivated() override {}
    void OnDeactivated() override;
};

}  // namespace Tamprig
