#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class BaseRaycaster;
class Button;

/// Turns the primary pointer into UI events each frame: asks the registered raycasters what
/// is under the pointer, selects the clickable object a press lands on, and clicks it when
/// the pointer goes up over the same object. One is current per world (the one enabled last).
class EventSystem : public Component {
public:
    static EventSystem* GetCurrent(World& world);

    /// Every registered raycaster's hits for `event`, best first.
    void RaycastAll(const PointerEventData& event, std::vector<RaycastResult>& results);
    /// The best hit at a screen point (invalid when nothing is there).
    RaycastResult RaycastAt(glm::vec2 screen_point);
    /// Whether the pointer is over any UI element now.
    bool IsPointerOverGameObject();

    SceneObject* GetCurrentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(SceneObject* object) { m_selected.Reset(object); }
    const PointerEventData& GetPointer() const { return m_pointer; }

    /// Ordering of two hits: negative when a comes first.
    static int Compare(const RaycastResult& a, const RaycastResult& b);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void PointerDown();
    void PointerUp();
    static Button* ClickableAt(const RaycastResult& hit);

    PointerEventData m_pointer;
    Ref<SceneObject> m_selected;
    std::vector<RaycastResult> m_results;  // reused every frame
    std::vector<BaseRaycaster*> m_raycasters;
};

}  // namespace engine
