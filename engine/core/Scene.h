#pragma once

#include <memory>
#include <string>
#include <vector>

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

private:
    friend class World;
    friend class SceneObject;
    std::string m_name;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

}  // namespace engine
