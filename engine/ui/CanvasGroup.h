#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {

/// Opacity and input switches for a UI subtree. Groups nest: alpha multiplies down the
/// chain and any group that blocks no touches (or is not interactable) rules for everything
/// below it, up to a group that ignores its parents.
class CanvasGroup : public Component {
public:
    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha; }
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    bool GetBlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { m_blocksRaycasts = v; }
    bool GetIgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { m_ignoreParentGroups = v; }

    /// The effective values for an element on `object`, from the enabled groups on it and its ancestors.
    static float AlphaFor(const SceneObject& object);
    static bool BlocksRaycastsFor(const SceneObject& object);
    static bool InteractableFor(const SceneObject& object);

    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
    VINTREL_FIELDS(CanvasGroup, m_alpha, m_interactable, m_blocksRaycasts, m_ignoreParentGroups)
};

}  // namespace engine
