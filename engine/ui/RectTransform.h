#pragma once

#include <array>
#include <typeinfo>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"

namespace engine {

/// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle.
///
/// The rectangle's size is the parent's size times (anchor max − anchor min) plus the size
/// delta; the pivot, 0..1 across the rectangle, sits at the anchored position measured from
/// the anchor reference point (the anchors' point at the pivot's fraction). The local x and y
/// follow from these, and they are kept in line both ways: setting the anchored position
/// moves the element, and moving the element through any transform setter changes the
/// anchored position. A parent without a rectangle counts as an empty one at its origin.
class RectTransform final : public Transform {
public:
    /// `transform` as a rect transform, or nullptr: the layout asks this of every element it
    /// places each frame, and with the class final an exact type match says as much as a
    /// dynamic_cast for less.
    static RectTransform* Of(Transform* transform) {
        return transform && typeid(*transform) == typeid(RectTransform) ? static_cast<RectTransform*>(transform) : nullptr;
    }
    static const RectTransform* Of(const Transform* transform) { return Of(const_cast<Transform*>(transform)); }

    glm::vec2 GetAnchorMin() const { return m_anchorMin; }
    glm::vec2 GetAnchorMax() const { return m_anchorMax; }
    glm::vec2 GetPivot() const { return m_pivot; }
    glm::vec2 GetSizeDelta() const { return m_sizeDelta; }
    glm::vec2 GetAnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    /// Keeps the anchored position (the element moves so its new pivot sits there).
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    /// The same, with the parent's rectangle already known (as GetRect() of the parent, or
    /// all zeros without a parent rect transform).
    void SetAnchoredPositionIn(glm::vec2 v, const glm::vec4& parent_rect);
    /// Sets the size along one axis (0 = x, 1 = y), whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle in local space: x, y of its lower-left corner relative to the pivot, width, height.
    glm::vec4 GetRect() const;
    /// The rectangle this element would have in a parent rectangle `parent_rect`.
    glm::vec4 RectIn(const glm::vec4& parent_rect) const;
    glm::vec2 GetSize() const;
    /// Lower-left, upper-left, upper-right, lower-right corners in world space.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    /// Recomputes the local position from the anchored position in the current parent
    /// rectangle, then does the same for the descendants (after the parent was resized).
    void ApplyLayout();

    void OnFieldsChanged() override { ApplyLayout(); }

    glm::vec2 m_anchorMin{0.5f, 0.5f};
    glm::vec2 m_anchorMax{0.5f, 0.5f};
    glm::vec2 m_pivot{0.5f, 0.5f};
    glm::vec2 m_sizeDelta{100.0f, 100.0f};
    glm::vec2 m_anchoredPosition{0.0f, 0.0f};
    VINTREL_FIELDS(RectTransform, m_anchorMin, m_anchorMax, m_pivot, m_sizeDelta, m_anchoredPosition)

protected:
    void OnLocalPositionWritten() override;

private:
    glm::vec4 ParentRect() const;
    glm::vec2 AnchorReference() const;
    glm::vec2 AnchorReferenceIn(const glm::vec4& parent_rect) const;
    /// ApplyLayout with the parent's rectangle known (passed down the tree, not asked for
    /// again up the chain by every descendant).
    void ApplyLayoutIn(const glm::vec4& parent_rect);
    void LayoutChildren();
    void LayoutChildrenIn(const glm::vec4& own_rect);
};

}  // namespace engine
