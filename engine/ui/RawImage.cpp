#include "engine/ui/RawImage.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

VINTREL_COMPONENT(engine::RawImage)

namespace engine {

void RawImage::SetNativeSize() {
    if (!m_texture) return;
    RectTransform& rect = GetRectTransform();
    rect.SetSizeWithCurrentAnchors(0, static_cast<float>(m_texture->GetWidth()) * m_uvRect.z);
    rect.SetSizeWithCurrentAnchors(1, static_cast<float>(m_texture->GetHeight()) * m_uvRect.w);
}

}  // namespace engine
