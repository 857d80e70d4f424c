#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tamprig {

class SkelHelper;

/// The sheep of a protect-the-sheep level.
class Sheep : public engine::Component {
public:
    engine::Ref<SkelHelper> m_skelHelper;
    std::string m_winAnim;
    std::string m_loseAnim;
    VINTREL_FIELDS(Sheep, m_skelHelper, m_winAnim, m_loseAnim)

    void Win();
    void Lose();
};

}  // namespace Tamprig
