#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& root : m_roots)
        if (root->IsAlive() && root->GetName() == name) return root.get();
    return nullptr;
}

}  // namespace engine
