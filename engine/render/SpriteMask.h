#pragma once

#include <string>
#include <string_view>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/SortingKey.h"
#include "engine/render/Sprite.h"

namespace engine {

class SortingLayers;

/// A sprite's shape (its pixels with alpha above the cutoff) that masks sprite renderers
/// with a mask interaction. With a custom range it acts only on renderers whose sorting key
/// lies in (back, front]: above the back layer and order, up to and including the front ones.
/// A pile's mask with back = order − 1 and front = order + 1 acts on the pile's own sprite at
/// `order` and on nothing of its neighbours at order ± 2. Without a custom range it acts on
/// every renderer.
class SpriteMask : public Component {
public:
    const SpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    /// 0..1: texels with a lower alpha are outside the mask.
    float GetAlphaCutoff() const { return m_alphaCutoff; }
    void SetAlphaCutoff(float cutoff) { m_alphaCutoff = cutoff; }
    bool IsCustomRangeActive() const { return m_isCustomRangeActive; }
    void SetCustomRangeActive(bool active) { m_isCustomRangeActive = active; }
    const std::string& GetFrontSortingLayerName() const { return m_frontSortingLayerName; }
    void SetFrontSortingLayerName(std::string name) { m_frontSortingLayerName = std::move(name); }
    int GetFrontSortingOrder() const { return m_frontSortingOrder; }
    void SetFrontSortingOrder(int order) { m_frontSortingOrder = order; }
    const std::string& GetBackSortingLayerName() const { return m_backSortingLayerName; }
    void SetBackSortingLayerName(std::string name) { m_backSortingLayerName = std::move(name); }
    int GetBackSortingOrder() const { return m_backSortingOrder; }
    void SetBackSortingOrder(int order) { m_backSortingOrder = order; }

    /// The exclusive lower and inclusive upper end of the range the mask acts on.
    SortingKey GetBackKey(const SortingLayers& layers) const;
    SortingKey GetFrontKey(const SortingLayers& layers) const;
    /// Whether the mask acts on a renderer with this sorting key.
    bool IsInRange(const SortingLayers& layers, SortingKey key) const {
        return InRange(GetBackKey(layers), GetFrontKey(layers), key);
    }
    /// The same, by layer name, with the sorting layers of the mask's world.
    bool IsInRange(std::string_view layer_name, int order) const;
    static bool InRange(SortingKey back, SortingKey front, SortingKey key) { return back < key && key <= front; }

    /// The sprite's rectangle in local units (the pivot at the origin); empty without a sprite.
    glm::vec4 GetLocalRect() const;
    Bounds GetBounds() const;

    SpritePtr m_sprite;
    float m_alphaCutoff = 0.2f;
    bool m_isCustomRangeActive = true;
    std::string m_frontSortingLayerName = "Default";
    int m_frontSortingOrder = 0;
    std::string m_backSortingLayerName = "Default";
    int m_backSortingOrder = 0;
    VINTREL_FIELDS(SpriteMask, m_sprite, m_alphaCutoff, m_isCustomRangeActive, m_frontSortingLayerName, m_frontSortingOrder,
                   m_backSortingLayerName, m_backSortingOrder)
};

}  // namespace engine
