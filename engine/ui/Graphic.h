#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
struct UiDraw;

/// Base of every drawn UI element (images, raw images, texts). A graphic always sits on a
/// RectTransform (added when the graphic is put on an object) under a Canvas that draws it.
class Graphic : public Component {
public:
    const glm::vec4& GetColor() const { return m_color; }
    void SetColor(const glm::vec4& color) { m_color = color; }
    /// A multiplier on the colour that widgets set at run time (a pressed button's tint).
    const glm::vec4& GetTint() const { return m_tint; }
    void SetTint(const glm::vec4& tint) { m_tint = tint; }
    glm::vec4 GetDrawColor() const { return m_color * m_tint; }
    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool v) { m_raycastTarget = v; }

    RectTransform& GetRectTransform() const;
    /// The canvas on this object or the nearest ancestor, or nullptr.
    Canvas* GetCanvas() const;
    /// Position in its canvas's drawing order (later draws on top); -1 when it isn't drawn.
    int GetDepth() const;
    /// The graphic's own hit filter after the rectangle test: false under a canvas group
    /// that blocks touches or when the graphic is not active.
    virtual bool PassesRaycastFilter() const;
    /// Fills in what the graphic draws over `rect` (its local rectangle); the collector has
    /// set the draw's model and colour. False when it draws nothing.
    virtual bool MakeDraw(const glm::vec4& rect, UiDraw& draw) const;

    glm::vec4 m_color{1.0f};
    bool m_raycastTarget = true;
    VINTREL_FIELDS(Graphic, m_color, m_raycastTarget)

protected:
    void OnAttached() override;

private:
    friend class Canvas;
    int m_depth = -1;  // set by the owning canvas when it lists its graphics
    glm::vec4 m_tint{1.0f};
};

}  // namespace engine
