#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A texture drawn in a UI rectangle (a video frame, a downloaded picture).
class RawImage : public Graphic {
public:
    const TexturePtr& GetTexture() const { return m_texture; }
    void SetTexture(TexturePtr texture) { m_texture = std::move(texture); }
    /// The part of the texture shown: x, y, width, height in 0..1.
    const glm::vec4& GetUvRect() const { return m_uvRect; }
    void SetUvRect(const glm::vec4& uv) { m_uvRect = uv; }
    /// Sizes the rectangle to the shown part of the texture in pixels; nothing without a texture.
    void SetNativeSize();
    bool MakeDraw(const glm::vec4& rect, UiDraw& draw) const override;

    TexturePtr m_texture;
    glm::vec4 m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    VINTREL_FIELDS_EXTEND(RawImage, Graphic, m_texture, m_uvRect)
};

}  // namespace engine
