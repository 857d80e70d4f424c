#include "engine/ui/RawImage.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/RectTransform.h"

VINTREL_COMPONENT(engine::RawImage)

namespace engine {

bool RawImage::MakeDraw(const glm::vec4& rect, UiDraw& draw) const {
    QuadDraw& quad = draw.quad;
    quad.texture = m_texture.get();
    if (!m_texture) quad.stock = StockTexture::White;
    quad.rect = rect;
    const glm::vec4& r = m_uvRect;
    quad.frame.uv = {r.x, r.y, r.x + r.z, r.y + r.w};
    quad.trim = false;  // drawn whole, as its uv rectangle says
    return true;
}

void RawImage::SetNativeSize() {
    if (!m_texture) return;
    RectTransform& rect = GetRectTransform();
    rect.SetSizeWithCurrentAnchors(0, static_cast<float>(m_texture->GetWidth()) * m_uvRect.z);
    rect.SetSizeWithCurrentAnchors(1, static_cast<float>(m_texture->GetHeight()) * m_uvRect.w);
}

}  // namespace engine
