#pragma once

#include <string>

#include "engine/assets/Fields.h"

namespace Tamprig {

/// Playback settings of one animation of a character.
struct SkelAnimInfos {
    std::string m_anim;
    /// Playback speed for this animation.
    float m_timeScaler = 1.0f;
    /// Numbered variants: the name followed by 2, 3, ... up to m_extraCounter + 1.
    int m_extraCounter = 0;
    /// A variant is considered only when a uniform draw in [0, 1] exceeds this.
    float m_extraChance = 0.5f;
    VINTREL_FIELDS(SkelAnimInfos, m_anim, m_timeScaler, m_extraCounter, m_extraChance)
};

}  // namespace Tamprig
