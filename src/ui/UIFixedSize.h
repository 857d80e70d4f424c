#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

/// Keeps an image's sprite in its own proportions inside the box the element had when
/// created, by scaling the rectangle down along the sprite's shorter side.
class UIFixedSize : public engine::Component {
public:
    engine::Ref<engine::Image> m_image;
    /// The image's rectangle.
    engine::Ref<engine::RectTransform> m_transform;
    glm::vec3 m_vOrgScale{1.0f};
    /// The sprite the scale was last fitted to.
    engine::SpritePtr m_overrideSprite;
    VINTREL_FIELDS(UIFixedSize, m_image, m_transform, m_vOrgScale, m_overrideSprite)

    /// Fits the scale when the displayed sprite changed since the last fit.
    void Fit();

protected:
    void OnCreate() override;
    void OnEnable() override;
};
