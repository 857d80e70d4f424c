#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A sprite drawn in a UI rectangle, optionally sliced, tiled or filled (a bar, a radial timer).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const SpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    const SpritePtr& GetOverrideSprite() const { return m_overrideSprite; }
    void SetOverrideSprite(SpritePtr sprite) { m_overrideSprite = std::move(sprite); }
    /// What is drawn: the override sprite when set, else the sprite.
    const SpritePtr& GetActiveSprite() const { return m_overrideSprite ? m_overrideSprite : m_sprite; }

    Type GetType() const { return m_type; }
    void SetType(Type type) { m_type = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    /// 0..1; values outside are clamped.
    float GetFillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    /// Fill from the right (horizontal), the top (vertical) or anticlockwise (radial).
    bool GetFillReversed() const { return m_fillReversed; }
    bool GetPreserveAspect() const { return m_preserveAspect; }

    /// The active sprite's size in canvas units (its pixels at 100 pixels a unit).
    glm::vec2 GetNativeSize() const;
    /// Sizes the rectangle to the native size; nothing without a sprite.
    void SetNativeSize();

    void OnFieldsChanged() override { SetFillAmount(m_fillAmount); }
    bool MakeDraw(const glm::vec4& rect, UiDraw& draw) const override;

    SpritePtr m_sprite;
    SpritePtr m_overrideSprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1.0f;
    bool m_fillReversed = false;
    bool m_preserveAspect = false;
    VINTREL_FIELDS_EXTEND(Image, Graphic, m_sprite, m_overrideSprite, m_type, m_fillMethod, m_fillAmount, m_fillReversed,
                          m_preserveAspect)
};

template <>
struct EnumNames<Image::Type> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<Image::Type, std::string_view>> Get();
};
template <>
struct EnumNames<Image::FillMethod> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<Image::FillMethod, std::string_view>> Get();
};

}  // namespace engine
