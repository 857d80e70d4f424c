#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tamprig {

class GroundPlane;
class PileEntity;

/// Authoring aid of a level asset: a lazily filled cache of its piles and its ground.
/// Nothing in play reads it.
class LevelEntityEditor : public engine::Component {
public:
    /// Cache; empty until first asked for.
    std::vector<engine::Ref<PileEntity>> m_piles;
    engine::Ref<GroundPlane> m_ground;
    VINTREL_FIELDS(LevelEntityEditor, m_ground)

    /// Fills the pile cache with the active piles among the children when it is empty, and
    /// takes the first ground (inactive ones too) when none is set.
    void LazyInit();
    /// Validating or resetting the component drops the cache.
    void OnValidate() { m_piles.clear(); }
    void Reset() { m_piles.clear(); }
};

}  // namespace Tamprig
