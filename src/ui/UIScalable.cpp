#include "src/ui/UIScalable.h"

#include <memory>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

VINTREL_COMPONENT(UIScalable)

void UIScalable::OnStart() {
    if (m_started) return;
    m_started = true;
    auto* image = GetComponent<engine::Image>();
    if (!image || !image->GetSprite()) return;
    const engine::Sprite& source = *image->GetSprite();
    // Our sprites are always full-rectangle quads, so extrusion and mesh type have nothing to set.
    auto sliced = std::make_shared<engine::Sprite>(source.GetTexture(), source.GetName());
    sliced->SetRect(source.GetRect());
    sliced->SetPivot({0.5f, 0.5f});
    sliced->SetPixelsPerUnit(100.0f);
    sliced->SetBorder(m_border);
    image->SetOverrideSprite(std::move(sliced));
}
