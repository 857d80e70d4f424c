#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "src/presentation/TamprigAnimation.h"

namespace Tamprig {

/// Flip-book of sprites shown on a sprite renderer, m_timer seconds per frame; without
/// m_loop the object deactivates after the last frame.
class TamprigSpriteAnimation : public TamprigAnimation {
public:
    engine::Ref<engine::SpriteRenderer> m_spriteRender;
    float m_timer = 0.0f;
    bool m_loop = false;
    std::vector<engine::SpritePtr> m_list;
    float m_time = 0.0f;
    int m_currentFrame = 0;
    VINTREL_FIELDS(TamprigSpriteAnimation, m_spriteRender, m_timer, m_loop, m_list)

    /// Restarts the flip-book at its first sprite.
    void ShowAnim();
    /// Authoring: takes the object's sprite renderer when none is set.
    void OnValidate();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void ShowFrame();
};

}  // namespace Tamprig
