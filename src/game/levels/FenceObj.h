#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Tamprig {

/// One fence segment between two posts. Its sprite has its pivot at the left end and is
/// drawn sliced or tiled, so stretching the draw size lengthens the fence.
class FenceObj : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    VINTREL_FIELDS(FenceObj, m_spriteRenderer)

    /// Starts the segment at `fromPos` and runs it along its local +x to `toPos` (z ignored).
    void Connect(const glm::vec3& fromPos, const glm::vec3& toPos);
};

}  // namespace Tamprig
