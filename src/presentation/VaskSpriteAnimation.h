#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

/// The toolkit's flip-book of sprites: m_timer seconds per frame; without m_loop the object
/// deactivates after the last frame.
class VaskSpriteAnimation : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> m_spriteRender;
    float m_timer = 0.0f;
    bool m_loop = false;
    std::vector<engine::SpritePtr> m_list;
    float m_time = 0.0f;
    int m_currentFrame = 0;
    VINTREL_FIELDS(VaskSpriteAnimation, m_spriteRender, m_timer, m_loop, m_list)

    /// Restarts the flip-book at its first sprite.
    void ShowAnim();
    /// Authoring: always takes the object's sprite renderer.
    void OnValidate();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void ShowFrame();
};
