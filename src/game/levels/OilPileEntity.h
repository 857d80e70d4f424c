#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "src/game/PileEntity.h"

namespace Tamprig {

class CombineEffect;
class OilZone;

/// A pile of an oil level: a good drive spouts oil and sinks its pocket's surface to the
/// pile; the fountain stops once the surface is down.
class OilPileEntity : public PileEntity {
public:
    engine::Ref<CombineEffect> m_oilEffect;
    engine::Ref<OilZone> m_zoneOwned;
    VINTREL_FIELDS_EXTEND(OilPileEntity, PileEntity, m_oilEffect, m_zoneOwned)

    void DriveGood() override;
    void OnActivated() override {}
    void OnDeactivated() override;

protected:
    void OnUpdate() override;
};

}  // namespace Tamprig
