#include "engine/ui/Image.h"

#include <array>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

VINTREL_COMPONENT(engine::Image)

namespace engine {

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
