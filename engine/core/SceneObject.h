#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Lifecycle;
class Scene;
class Transform;
class World;

/// A named node of a scene: ordered children, components, an active flag.
/// Created through World (CreateObject, Instantiate); owned by its parent or its scene.
class SceneObject : public Object {
public:
    ~SceneObject() override;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Activates or deactivates this object; enable and disable hooks run at once.
    void SetActive(bool active);

    Transform& GetTransform() const { return *m_transform; }
    World& GetWorld() const { return *m_world; }
    /// The scene the object belongs to, or nullptr for an asset template.
    Scene* GetScene() const;
    SceneObject* GetParent() const { return m_parent; }
    /// True for loaded prefab templates: never created, updated or drawn.
    bool IsTemplate() const { return m_isTemplate; }

    std::size_t GetChildCount() const { return m_children.size(); }
    SceneObject& GetChild(std::size_t index) const { return *m_children.at(index); }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    /// A direct child by exact name, or nullptr.
    SceneObject* FindChild(std::string_view name) const;
    /// A descendant by a path of names separated by '/', or nullptr.
    SceneObject* Find(std::string_view path) const;
    /// The path of names from the scene root, for messages ("Level/Pile2/Good").
    std::string GetPath() const;

    /// Adds a component; on an active object its create and enable hooks run at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }
    /// This object first, then its descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        T* found = nullptr;
        VisitAll(include_inactive, [&](const SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
        std::vector<T*> out;
        VisitAll(include_inactive, [&](const SceneObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return m_components; }

    /// Calls visit(object) for this object and its descendants in hierarchy order while it
    /// returns true; inactive subtrees are skipped unless include_inactive.
    template <class F>
    bool VisitAll(bool include_inactive, F&& visit) const {
        if (!include_inactive && !m_activeInHierarchy && !m_isTemplate) return true;
        if (!visit(*this)) return false;
        for (const auto& child : m_children)
            if (!child->VisitAll(include_inactive, visit)) return false;
        return true;
    }

private:
    friend class World;
    friend class Lifecycle;
    friend class Transform;
    friend class Scene;

    SceneObject(World& world, std::string name);

    Component& Attach(std::unique_ptr<Component> component);
    Transform& ReplaceTransform(std::unique_ptr<Transform> transform);
    void RefreshActiveInHierarchy();

    World* m_world;
    std::string m_name;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_isTemplate = false;
    bool m_destroyPending = false;
    bool m_persistent = false;
    SceneObject* m_parent = nullptr;
    Scene* m_scene = nullptr;  // roots only; children ask their root
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<SceneObject>> m_children;
};

// Inline: the collectors ask it of every drawable and graphic every frame.
inline bool Component::IsActiveAndEnabled() const {
    return IsAlive() && m_enabled && m_object->IsActiveInHierarchy() && !m_object->IsTemplate();
}

template <class T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool include_inactive) const {
    return m_object->GetComponentInChildren<T>(include_inactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool include_inactive) const {
    return m_object->GetComponentsInChildren<T>(include_inactive);
}

}  // namespace engine

#include "engine/core/Transform.h"
