#pragma once

#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/skeletal/SkeletonAnimation.h"

namespace Tamprig {

/// Starts one looping animation picked at random from a list when it starts.
class SkelHelperRandomAnim : public engine::Component {
public:
    /// The character; the one on the same object when not set.
    engine::Ref<engine::SkeletonAnimation> m_skel;
    std::vector<std::string> m_randomList;
    VINTREL_FIELDS(SkelHelperRandomAnim, m_skel, m_randomList)

protected:
    void OnStart() override;
};

}  // namespace Tamprig
