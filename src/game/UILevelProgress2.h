#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextElement.h"
#include "src/game/UIPileIcon.h"

namespace Tamprig {

class MovOnEnable;
class PileEntity;

/// The HUD's strip of pile icons: one black silhouette per pile of the level, shown in full
/// colour once the pile has been driven. The icons are fixed in the scene, so their count
/// bounds the piles a level can show.
class UILevelProgress2 : public engine::Component {
public:
    /// Only carried; the strip's entrance plays by itself when the object is enabled.
    engine::Ref<MovOnEnable> m_movHelper;
    engine::Ref<engine::TextElement> m_currLvlText;
    std::vector<engine::Ref<UIPileIcon>> m_pileIcons;
    VINTREL_FIELDS(UILevelProgress2, m_movHelper, m_currLvlText, m_pileIcons)

    /// Caption "Level N" and one black icon per pile, with the pile's sprite at its native size.
    void SetUp(const std::vector<engine::Ref<PileEntity>>& piles);
    /// Icons below `pileCount` white (driven), the rest black.
    void OnPassPile(int pileCount);
};

}  // namespace Tamprig
