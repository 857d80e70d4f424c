#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/ComponentTypes.h"
#include "engine/core/World.h"
#include "engine/core/internal/Lifecycle.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return m_object->GetTransform(); }

World& Component::GetWorld() const { return m_object->GetWorld(); }

const std::string& Component::GetName() const { return m_object->GetName(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (IsAlive()) Lifecycle::EnabledChanged(*this);
}

void Component::OnUpdate() { m_unusedHooks |= Lifecycle::HOOK_UPDATE; }
void Component::OnLateUpdate() { m_unusedHooks |= Lifecycle::HOOK_LATE_UPDATE; }
void Component::OnImmediateDraw() { m_unusedHooks |= Lifecycle::HOOK_IMMEDIATE_DRAW; }

std::string_view Component::GetTypeName() const {
    const ComponentTypes* types = m_object ? m_object->GetWorld().FindService<ComponentTypes>() : nullptr;
    return types ? types->NameOf(*this) : std::string_view(typeid(*this).name());
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!IsAlive()) return {};
    return GetWorld().GetRoutines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() { GetWorld().GetRoutines().StopAll(*this); }

}  // namespace engine
