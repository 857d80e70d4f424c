#include "engine/scenes/SceneManager.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/core/internal/WorldInternals.h"

namespace engine {

SceneManager& SceneManager::Of(const World& world) { return world.GetService<SceneManager>(); }

namespace {
std::string ScenePath(std::string_view name) { return "Scenes/" + std::string(name); }
}  // namespace

SceneManager::SceneManager(World& world) : m_world(world) {}

SceneManager::~SceneManager() = default;

bool SceneManager::Exists(std::string_view name) const { return Resources::Of(m_world).Exists(ScenePath(name)); }

Result<const SceneManager::Roots*> SceneManager::Prepare(std::string_view name) {
    if (auto it = m_templates.find(name); it != m_templates.end()) return &it->second;
    Resources& resources = Resources::Of(m_world);
    const auto file = resources.Resolve(ScenePath(name), ".json");
    if (!file || !resources.Exists(ScenePath(name)))
        return Fail("scene \"" + std::string(name) + "\" not found" + (file ? " (no file " + file->string() + ")" : ""));
    const auto doc = Resources::ParseJsonFile(*file);
    if (!doc.Ok()) return Fail(doc.Error());
    try {
        PrefabLoader loader(m_world);
        auto roots = loader.BuildScene(doc.Value(), file->string());
        return &m_templates.emplace(std::string(name), std::move(roots)).first->second;
    } catch (const AssetError& e) {
        return Fail(e.what());
    }
}

bool SceneManager::LoadScene(std::string_view name, Mode mode) {
    if (const auto prepared = Prepare(name); !prepared.Ok()) {
        m_world.GetLog().Report(prepared.Error());
        return false;
    }
    if (m_world.IsInFrame()) {
        m_pendingSwitches.emplace_back(std::string(name), mode == Mode::Additive);
    } else {
        Activate(std::string(name), mode == Mode::Additive);
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, Mode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->m_sceneName = std::string(name);
    op->m_additive = mode == Mode::Additive;
    m_operations.push_back(op);
    return op;
}

bool SceneManager::ReloadActiveScene() { return LoadScene(m_world.GetActiveScene().GetName(), Mode::Single); }

void SceneManager::Activate(const std::string& name, bool additive) {
    const auto prepared = Prepare(name);
    if (!prepared.Ok()) {
        m_world.GetLog().Report(prepared.Error());
        return;
    }
    const Roots* roots = prepared.Value();
    if (!additive) {
        std::vector<Scene*> old;
        for (std::size_t i = 0; i < m_world.GetSceneCount(); ++i) old.push_back(&m_world.GetScene(i));
        for (Scene* s : old) m_world.UnloadScene(*s);
    }
    const bool replace_placeholder =
        m_world.GetSceneCount() == 1 && m_world.GetScene(0).GetRootCount() == 0 && m_world.GetScene(0).GetName() == "Untitled";
    Scene& scene = m_world.AddScene(name);
    if (!additive || replace_placeholder) m_world.SetActiveScene(scene);
    if (replace_placeholder) m_world.UnloadScene(m_world.GetScene(0));
    m_world.TraceEvent("scene_load", {{"name", name}, {"mode", additive ? "additive" : "single"}});
    std::vector<const SceneObject*> originals;
    for (const auto& root : *roots) originals.push_back(root.get());
    // Every root is copied before any hook runs, so hooks see the whole scene.
    for (auto& copy : WorldInternals::CloneTrees(m_world, originals, false))
        WorldInternals::Adopt(m_world, std::move(copy), scene);
}

void SceneManager::EndOfFrame() {
    auto switches = std::move(m_pendingSwitches);
    m_pendingSwitches.clear();
    for (const auto& [name, additive] : switches) Activate(name, additive);

    // Index loop: an activation's hooks may start further loads.
    for (std::size_t i = 0; i < m_operations.size(); ++i) {
        auto op = m_operations[i];
        if (op->m_done) continue;
        if (!op->m_ready) {
            if (const auto prepared = Prepare(op->m_sceneName); !prepared.Ok()) {
                op->m_error = prepared.Error();
                op->m_done = true;
                m_world.GetLog().Report(prepared.Error());
                continue;
            }
            op->m_ready = true;
            op->m_progress = 0.9f;
            continue;  // activation, when allowed, waits for a later frame
        }
        if (op->m_allowActivation) {
            Activate(op->m_sceneName, op->m_additive);
            op->m_progress = 1.0f;
            op->m_done = true;
        }
    }
    std::erase_if(m_operations, [](const auto& op) { return op->m_done; });
}

}  // namespace engine
