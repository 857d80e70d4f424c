#include "src/game/LevelEntityEditor.h"

#include "engine/assets/ComponentRegistry.h"
#include "src/game/GroundPlane.h"
#include "src/game/PileEntity.h"

namespace Tamprig {

void LevelEntityEditor::LazyInit() {
    if (m_piles.empty())
        for (PileEntity* pile : GetComponentsInChildren<PileEntity>()) m_piles.emplace_back(pile);
    if (!m_ground) m_ground.Reset(GetComponentInChildren<GroundPlane>(true));
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::LevelEntityEditor)
