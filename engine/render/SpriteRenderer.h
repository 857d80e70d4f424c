#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteEnums.h"

namespace engine {

/// Draws a sprite in its object's z = 0 plane, tinted by a colour, in the drawing order of
/// its sorting layer and order. Simple drawing shows the sprite at its own size; sliced and
/// tiled drawing fill the draw size. Either way the sprite's pivot sits at the object's
/// origin; flipping mirrors the picture inside the same quad.
class SpriteRenderer : public Component {
public:
    const SpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    const glm::vec4& GetColor() const { return m_color; }
    void SetColor(const glm::vec4& color) { m_color = color; }
    bool GetFlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool GetFlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }
    const std::string& GetSortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }
    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    SpriteDrawMode GetDrawMode() const { return m_drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { m_drawMode = mode; }
    /// Draw size in local units for sliced and tiled drawing (simple drawing ignores it).
    glm::vec2 GetSize() const { return m_size; }
    void SetSize(glm::vec2 size) { m_size = size; }
    SpriteMaskInteraction GetMaskInteraction() const { return m_maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction interaction) { m_maskInteraction = interaction; }

    /// The quad in local units: x, y of its lower-left corner (the pivot at the origin),
    /// width, height; empty without a sprite.
    glm::vec4 GetLocalRect() const;
    /// The world-space box around the quad.
    Bounds GetBounds() const;

    SpritePtr m_sprite;
    glm::vec4 m_color{1.0f};
    bool m_flipX = false;
    bool m_flipY = false;
    std::string m_sortingLayerName = "Default";
    int m_sortingOrder = 0;
    SpriteDrawMode m_drawMode = SpriteDrawMode::Simple;
    glm::vec2 m_size{1.0f, 1.0f};
    SpriteMaskInteraction m_maskInteraction = SpriteMaskInteraction::None;
    VINTREL_FIELDS(SpriteRenderer, m_sprite, m_color, m_flipX, m_flipY, m_sortingLayerName, m_sortingOrder, m_drawMode, m_size,
                   m_maskInteraction)
};

template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<SpriteDrawMode, std::string_view>> Get() {
        static constexpr std::pair<SpriteDrawMode, std::string_view> names[] = {
            {SpriteDrawMode::Simple, "Simple"}, {SpriteDrawMode::Sliced, "Sliced"}, {SpriteDrawMode::Tiled, "Tiled"}};
        return names;
    }
};

template <>
struct EnumNames<SpriteMaskInteraction> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<SpriteMaskInteraction, std::string_view>> Get() {
        static constexpr std::pair<SpriteMaskInteraction, std::string_view> names[] = {
            {SpriteMaskInteraction::None, "None"},
            {SpriteMaskInteraction::VisibleInsideMask, "VisibleInsideMask"},
            {SpriteMaskInteraction::VisibleOutsideMask, "VisibleOutsideMask"}};
        return names;
    }
};

}  // namespace engine
