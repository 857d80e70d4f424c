#include "engine/ui/Image.h"

#include <array>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/RectTransform.h"

VINTREL_COMPONENT(engine::Image)

namespace engine {

namespace {

/// The largest rectangle of the sprite's shape centred in `rect`.
glm::vec4 PreserveAspect(const glm::vec4& rect, glm::vec2 native) {
    if (native.x <= 0.0f || native.y <= 0.0f || rect.z <= 0.0f || rect.w <= 0.0f) return rect;
    const float aspect = native.x / native.y;
    glm::vec4 r = rect;
    if (rect.z / rect.w > aspect) {
        r.z = rect.w * aspect;
        r.x += (rect.z - r.z) * 0.5f;
    } else {
        r.w = rect.z / aspect;
        r.y += (rect.w - r.w) * 0.5f;
    }
    return r;
}

QuadFill FillOf(Image::FillMethod method) {
    switch (method) {
        case Image::FillMethod::Vertical: return QuadFill::Vertical;
        case Image::FillMethod::Radial360: return QuadFill::Radial360;
        case Image::FillMethod::Horizontal: break;
    }
    return QuadFill::Horizontal;
}

}  // namespace

bool Image::MakeDraw(const glm::vec4& rect, UiDraw& draw) const {
    QuadDraw& quad = draw.quad;
    quad.rect = rect;
    const SpritePtr& sprite = GetActiveSprite();
    if (!sprite) {
        quad.stock = StockTexture::White;
        quad.trim = false;
        return true;
    }
    quad.texture = sprite->GetTexture().get();
    quad.frame = SpriteFrame::Of(*sprite, Sprite::DEFAULT_PIXELS_PER_UNIT / sprite->GetPixelsPerUnit());
    // Sliced and tiled pictures fill the whole rectangle whatever their shape.
    if (m_preserveAspect && (m_type == Type::Simple || m_type == Type::Filled)) quad.rect = PreserveAspect(rect, quad.frame.size);
    switch (m_type) {
        case Type::Simple: quad.fill = QuadFill::Simple; break;
        case Type::Sliced: quad.fill = QuadFill::Sliced; break;
        case Type::Tiled: quad.fill = QuadFill::Tiled; break;
        case Type::Filled: quad.fill = FillOf(m_fillMethod); break;
    }
    quad.fillAmount = m_fillAmount;
    quad.fillReversed = m_fillReversed;
    return true;
}

std::span<const std::pair<Image::Type, std::string_view>> EnumNames<Image::Type>::Get() {
    static constexpr std::array<std::pair<Image::Type, std::string_view>, 4> NAMES{{
        {Image::Type::Simple, "Simple"},
        {Image::Type::Sliced, "Sliced"},
        {Image::Type::Tiled, "Tiled"},
        {Image::Type::Filled, "Filled"},
    }};
    return NAMES;
}

std::span<const std::pair<Image::FillMethod, std::string_view>> EnumNames<Image::FillMethod>::Get() {
    static constexpr std::array<std::pair<Image::FillMethod, std::string_view>, 3> NAMES{{
        {Image::FillMethod::Horizontal, "Horizontal"},
        {Image::FillMethod::Vertical, "Vertical"},
        {Image::FillMethod::Radial360, "Radial360"},
    }};
    return NAMES;
}

void Image::SetFillAmount(float amount) { m_fillAmount = amount < 0 ? 0 : amount > 1 ? 1 : amount; }

glm::vec2 Image::GetNativeSize() const {
    const SpritePtr& sprite = GetActiveSprite();
    if (!sprite) return glm::vec2(0.0f);
    return sprite->GetNativeSize() * (Sprite::DEFAULT_PIXELS_PER_UNIT / sprite->GetPixelsPerUnit());
}

void Image::SetNativeSize() {
    if (!GetActiveSprite()) return;
    RectTransform& rect = GetRectTransform();
    const glm::vec2 size = GetNativeSize();
    rect.SetSizeWithCurrentAnchors(0, size.x);
    rect.SetSizeWithCurrentAnchors(1, size.y);
}

}  // namespace engine
