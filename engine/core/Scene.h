#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeKey.h"

namespace engine {

class SceneObject;

/// A loaded scene: a name and its root objects, in order.
class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    std::size_t GetRootCount() const { return m_roots.size(); }
    SceneObject& GetRoot(std::size_t index) const { return *m_roots.at(index); }
    /// A root object by exact name, or nullptr.
    SceneObject* FindRoot(const std::string& name) const;

    /// Per-scene storage keyed by type (the scene's physics world); dies with the scene.
    template <class T>
    T& GetState() {
        auto& slot = m_state[TypeKeyOf<T>()];
        if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>());
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    T* FindState() const {
        // Looked up every frame: by the type's key, not by hashing its name.
        const auto it = m_state.find(TypeKeyOf<T>());
        return it == m_state.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    friend class World;
    friend class SceneObject;
    std::string m_name;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
    std::unordered_map<TypeKey, std::shared_ptr<void>> m_state;
};

}  // namespace engine
