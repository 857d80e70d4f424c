#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/RaycasterRegistry.h"

VINTREL_COMPONENT(engine::EventSystem)

namespace engine {

namespace {

struct CurrentEventSystem {
    std::vector<EventSystem*> enabled;  // in enabling order; the last one is current
};

int Descending(int a, int b) { return a == b ? 0 : a > b ? -1 : 1; }

}  // namespace

EventSystem* EventSystem::GetCurrent(World& world) {
    auto& state = world.GetState<CurrentEventSystem>();
    return state.enabled.empty() ? nullptr : state.enabled.back();
}

void EventSystem::OnEnable() { GetWorld().GetState<CurrentEventSystem>().enabled.push_back(this); }

void EventSystem::OnDisable() {
    std::erase(GetWorld().GetState<CurrentEventSystem>().enabled, this);
    if (Button* pressed = m_pointer.pointerPress ? m_pointer.pointerPress->GetComponent<Button>() : nullptr)
        pressed->SetPressed(false);
    m_pointer.pointerPress.Reset();
}

int EventSystem::Compare(const RaycastResult& a, const RaycastResult& b) {
    const BaseRaycaster* ma = a.module.Get();
    const BaseRaycaster* mb = b.module.Get();
    if (ma != mb && ma && mb) {
        const Camera* ca = ma->GetEventCamera();
        const Camera* cb = mb->GetEventCamera();
        // A camera drawn later shows its UI on top.
        if (ca && cb && ca->GetDepth() != cb->GetDepth()) return ca->GetDepth() > cb->GetDepth() ? -1 : 1;
        if (int c = Descending(ma->GetSortOrderPriority(), mb->GetSortOrderPriority())) return c;
        if (int c = Descending(ma->GetRenderOrderPriority(), mb->GetRenderOrderPriority())) return c;
    }
    if (int c = Descending(a.sortingLayer, b.sortingLayer)) return c;
    if (int c = Descending(a.sortingOrder, b.sortingOrder)) return c;
    if (ma == mb)
        if (int c = Descending(a.depth, b.depth)) return c;
    if (a.distance != b.distance) return a.distance < b.distance ? -1 : 1;
    return a.index == b.index ? 0 : a.index < b.index ? -1 : 1;
}

void EventSystem::RaycastAll(const PointerEventData& event, std::vector<RaycastResult>& results) {
    results.clear();
    // A copy of the list: a hit test that enables or disables raycasters must not upset the loop.
    m_raycasters = RaycasterRegistry::Of(GetWorld()).GetAll();
    for (BaseRaycaster* raycaster : m_raycasters)
        if (raycaster->IsAlive() && raycaster->IsActiveAndEnabled()) raycaster->Raycast(event, results);
    // Indices are unique within one call, so the order is total and no stable sort (which allocates) is needed.
    std::sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) { return Compare(a, b) < 0; });
}

RaycastResult EventSystem::RaycastAt(glm::vec2 screen_point) {
    PointerEventData event;
    event.position = screen_point;
    RaycastAll(event, m_results);
    return m_results.empty() ? RaycastResult{} : m_results.front();
}

bool EventSystem::IsPointerOverGameObject() { return RaycastAt(Input::Of(GetWorld()).GetPointerPosition()).IsValid(); }

Button* EventSystem::ClickableAt(const RaycastResult& hit) {
    SceneObject* object = hit.gameObject.Get();
    return object ? object->GetComponentInParent<Button>() : nullptr;
}

void EventSystem::OnUpdate() {
    const Input& input = Input::Of(GetWorld());
    m_pointer.position = input.GetPointerPosition();
    // The device's pointer, not the game's: overlays that hold the pointer are served here too.
    if (input.IsRawPointerDown()) PointerDown();
    if (input.IsRawPointerUp()) PointerUp();
}

void EventSystem::PointerDown() {
    RaycastAll(m_pointer, m_results);
    m_pointer.pointerCurrentRaycast = m_results.empty() ? RaycastResult{} : m_results.front();
    m_pointer.pointerPressRaycast = m_pointer.pointerCurrentRaycast;
    m_pointer.pressPosition = m_pointer.position;
    Button* button = ClickableAt(m_pointer.pointerCurrentRaycast);
    if (button && !button->AcceptsPress()) button = nullptr;
    m_pointer.pointerPress.Reset(button ? &button->GetObject() : nullptr);
    // A press selects what it lands on and deselects when it lands on nothing clickable.
    m_selected.Reset(button ? &button->GetObject() : nullptr);
    if (button) button->SetPressed(true);
}

void EventSystem::PointerUp() {
    RaycastAll(m_pointer, m_results);
    m_pointer.pointerCurrentRaycast = m_results.empty() ? RaycastResult{} : m_results.front();
    SceneObject* pressed = m_pointer.pointerPress.Get();
    m_pointer.pointerPress.Reset();
    if (!pressed) return;
    Button* button = pressed->GetComponent<Button>();
    if (!button) return;
    button->SetPressed(false);
    if (ClickableAt(m_pointer.pointerCurrentRaycast) == button) button->Click();
}

}  // namespace engine
