#include "engine/ui/RectTransform.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(engine::RectTransform)

namespace engine {

void RectTransform::SetAnchorMin(glm::vec2 v) {
    m_anchorMin = v;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    m_anchorMax = v;
    ApplyLayout();
}

void RectTransform::SetPivot(glm::vec2 v) {
    m_pivot = v;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    m_sizeDelta = v;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    m_anchoredPosition = v;
    ApplyLayout();
}

void RectTransform::SetAnchoredPositionIn(glm::vec2 v, const glm::vec4& parent_rect) {
    m_anchoredPosition = v;
    ApplyLayoutIn(parent_rect);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const glm::vec4 parent = ParentRect();
    const int i = axis == 0 ? 0 : 1;
    const float parent_size = i == 0 ? parent.z : parent.w;
    m_sizeDelta[i] = size - parent_size * (m_anchorMax[i] - m_anchorMin[i]);
    ApplyLayout();
}

glm::vec4 RectTransform::ParentRect() const {
    const Transform* parent = TryGetObject() ? GetParent() : nullptr;
    const RectTransform* rect = Of(parent);
    return rect ? rect->GetRect() : glm::vec4(0.0f);
}

glm::vec2 RectTransform::GetSize() const {
    const glm::vec4 parent = ParentRect();
    return glm::vec2(parent.z, parent.w) * (m_anchorMax - m_anchorMin) + m_sizeDelta;
}

glm::vec4 RectTransform::GetRect() const { return RectIn(ParentRect()); }

glm::vec4 RectTransform::RectIn(const glm::vec4& parent_rect) const {
    const glm::vec2 size = glm::vec2(parent_rect.z, parent_rect.w) * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const { return AnchorReferenceIn(ParentRect()); }

glm::vec2 RectTransform::AnchorReferenceIn(const glm::vec4& parent) const {
    const glm::vec2 anchor = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return glm::vec2(parent.x, parent.y) + glm::vec2(parent.z, parent.w) * anchor;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const glm::vec4 r = GetRect();
    const glm::mat4 m = GetLocalToWorld();
    auto world = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {world(r.x, r.y), world(r.x, r.y + r.w), world(r.x + r.z, r.y + r.w), world(r.x + r.z, r.y)};
}

void RectTransform::ApplyLayout() { ApplyLayoutIn(ParentRect()); }

void RectTransform::ApplyLayoutIn(const glm::vec4& parent_rect) {
    const glm::vec2 xy = AnchorReferenceIn(parent_rect) + m_anchoredPosition;
    // A layout run every frame mostly finds everything in place: an unchanged position is
    // no pose change (the world matrices and the layout caches below stay valid).
    const glm::vec3 local = GetLocalPosition();
    if (xy != glm::vec2(local)) WriteLocalPosition(glm::vec3(xy, local.z));
    LayoutChildrenIn(RectIn(parent_rect));
}

void RectTransform::LayoutChildren() { LayoutChildrenIn(GetRect()); }

void RectTransform::LayoutChildrenIn(const glm::vec4& own_rect) {
    SceneObject* object = TryGetObject();
    if (!object) return;
    for (std::size_t i = 0; i < object->GetChildCount(); ++i)
        if (RectTransform* child = Of(&object->GetChild(i).GetTransform())) child->ApplyLayoutIn(own_rect);
}

void RectTransform::OnLocalPositionWritten() {
    m_anchoredPosition = glm::vec2(GetLocalPosition()) - AnchorReference();
    // A new parent can change this rectangle's size, which the children hang from.
    LayoutChildren();
}

}  // namespace engine
