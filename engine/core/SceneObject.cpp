#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/core/internal/Lifecycle.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : m_world(&world), m_name(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->m_object = this;
    m_transform = transform.get();
    m_components.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

Scene* SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->m_parent) root = root->m_parent;
    return root->m_scene;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    const bool was = m_activeInHierarchy;
    RefreshActiveInHierarchy();
    if (!IsAlive() || m_isTemplate) return;
    if (!was && m_activeInHierarchy) Lifecycle::Activated(*this);
    if (was && !m_activeInHierarchy) Lifecycle::Deactivated(*this);
}

void SceneObject::RefreshActiveInHierarchy() {
    const bool active = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    if (active != m_activeInHierarchy) {
        m_world->DueStateChanged();
        m_world->ActivityChanged();
    }
    m_activeInHierarchy = active;
    for (const auto& child : m_children) child->RefreshActiveInHierarchy();
}

std::size_t SceneObject::GetSiblingIndex() const {
    const auto& siblings = m_parent ? m_parent->m_children : m_scene ? m_scene->m_roots : m_children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto* siblings = m_parent ? &m_parent->m_children : m_scene ? &m_scene->m_roots : nullptr;
    if (!siblings) return;
    const std::size_t from = GetSiblingIndex();
    index = std::min(index, siblings->size() - 1);
    if (from == index) return;
    auto self = std::move((*siblings)[from]);
    siblings->erase(siblings->begin() + static_cast<std::ptrdiff_t>(from));
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    m_world->StructureChanged();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : m_children)
        if (child->IsAlive() && child->m_name == name) return child.get();
    return nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        current = current->FindChild(part);
        if (!current) return nullptr;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::GetPath() const { return m_parent ? m_parent->GetPath() + "/" + m_name : m_name; }

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    if (!component) throw std::invalid_argument("AddComponent: no component given");
    if (auto* transform = dynamic_cast<Transform*>(component.get())) {
        component.release();
        return ReplaceTransform(std::unique_ptr<Transform>(transform));
    }
    if (!IsAlive()) throw std::logic_error("AddComponent on destroyed object '" + m_name + "'");
    Component& ref = *component;
    component->m_object = this;
    m_components.push_back(std::move(component));
    m_world->StructureChanged();
    ref.OnAttached();
    if (!m_isTemplate) Lifecycle::Attached(ref);
    return ref;
}

Transform& SceneObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    // A plain transform may give way to a specialised one (a UI rectangle); never twice.
    if (typeid(*m_transform) != typeid(Transform))
        throw std::logic_error("object '" + m_name + "' already has a " + std::string(m_transform->GetTypeName()));
    if (!IsAlive()) throw std::logic_error("AddComponent on destroyed object '" + m_name + "'");
    transform->m_object = this;
    transform->CopyPoseFrom(*m_transform);
    // The children's world poses were built on the transform going away.
    m_transform->InvalidateWorldPose();
    m_transform = transform.get();
    m_components.front() = std::move(transform);
    m_world->StructureChanged();
    return *m_transform;
}

}  // namespace engine
