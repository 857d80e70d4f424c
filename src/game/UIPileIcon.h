#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Tamprig {

/// One icon of the HUD's pile strip: the silhouette of a pile, filled in once it is driven.
class UIPileIcon : public engine::Component {
public:
    engine::Ref<engine::Image> m_pileIcon;
    VINTREL_FIELDS(UIPileIcon, m_pileIcon)
};

}  // namespace Tamprig
