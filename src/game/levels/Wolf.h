#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Tamprig {

class SkelHelper;

/// The wolf of a protect-the-sheep level: eats the sheep of a lost level, sulks at a won one.
class Wolf : public engine::Component {
public:
    engine::Ref<SkelHelper> m_skelHelper;
    std::string m_preEatAnim;
    std::string m_eatAnim;
    std::string m_loseAnim;
    VINTREL_FIELDS(Wolf, m_skelHelper, m_preEatAnim, m_eatAnim, m_loseAnim)

    /// The pre-eat animation once, then the eating loop from the frame it has completed.
    void Win();
    void Lose();

private:
    engine::Routine EatWhenReady();
};

}  // namespace Tamprig
