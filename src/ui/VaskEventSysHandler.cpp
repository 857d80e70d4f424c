#include "src/ui/VaskEventSysHandler.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

VINTREL_COMPONENT(VaskEventSysHandler)

engine::Ref<VaskEventSysHandler> VaskEventSysHandler::I;

void VaskEventSysHandler::OnCreate() {
    I.Reset(this);
    engine::EventSystem* events = GetComponent<engine::EventSystem>();
    if (!events) events = GetWorld().FindObjectOfType<engine::EventSystem>();
    m_eventSys.Reset(events);
}

void VaskEventSysHandler::OnDestroy() { I.Reset(); }

engine::SceneObject* VaskEventSysHandler::GetClickedObj() const {
    return m_eventSys ? m_eventSys->GetCurrentSelectedGameObject() : nullptr;
}

bool VaskEventSysHandler::IsClickedOn(const engine::SceneObject* obj) const {
    const engine::SceneObject* selected = GetClickedObj();
    return selected && selected == obj;
}

bool VaskEventSysHandler::IsClickedOnObjectName(std::string_view name) const {
    const engine::SceneObject* selected = GetClickedObj();
    return selected && selected->GetName() == name;
}

void VaskEventSysHandler::ResetMe() {
    if (m_eventSys) m_eventSys->SetSelectedGameObject(nullptr);
}
