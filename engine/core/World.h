#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

namespace engine {

class Resources;
class SceneManager;

/// Everything one run of the game lives in: scenes and their objects, the frame loop,
/// time, input, routines, and the platform services (preferences, device, resources).
///
/// Frame order (Step):
///   input → OnStart for components not yet started → physics at its fixed rate → OnUpdate →
///   routines waiting for the
///   next frame, for time or for a condition → OnLateUpdate → drawing and the immediate-mode
///   pass → routines waiting for the end of the frame → deferred destruction → scene switches.
///
/// One world is "current" at a time (the most recently created one still alive); the
/// toolkit's static accessors (scene singletons, links) reach the platform through it.
class World {
public:
    struct Settings {
        std::filesystem::path assets_root = "assets";
        std::unique_ptr<Prefs> prefs;         // default: in memory
        std::unique_ptr<Device> device;       // default: headless
        std::unique_ptr<InputSource> input;   // default: none
        std::unique_ptr<Renderer> renderer;   // default: draws nothing
        float fixed_frame_time = 1.0f / 60.0f;  // 0: frames are timed by the caller
        std::uint64_t seed = 0;
    };

    explicit World(Settings settings);
    World() : World(Settings{}) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world, or nullptr.
    static World* Current();

    // ---- objects -----------------------------------------------------------------------

    /// A new active object at the root of the active scene, or under `parent`.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// A copy of `original` (a live object or a prefab template) with its subtree, under
    /// `parent` or at the root of the active scene. Local pose and declared fields are copied;
    /// references into the copied subtree point at the copies. Create and enable hooks run
    /// once the whole copy exists.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    /// Destroyed at the end of the frame (disable and destroy hooks run then).
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    /// Destroyed now: hooks run and handles read none before this returns.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    /// The object's root survives scene loads.
    void KeepAcrossSceneLoads(SceneObject& object);

    /// The first component of type T in the loaded scenes (hierarchy order), or nullptr.
    template <class T>
    T* FindObjectOfType(bool include_inactive = false) const {
        T* found = nullptr;
        ForEachRoot([&](const SceneObject& root) {
            if (!found) found = root.GetComponentInChildren<T>(include_inactive);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool include_inactive = false) const {
        std::vector<T*> out;
        ForEachRoot([&](const SceneObject& root) {
            for (T* t : root.GetComponentsInChildren<T>(include_inactive)) out.push_back(t);
            return true;
        });
        return out;
    }

    // ---- scenes ------------------------------------------------------------------------

    Scene& GetActiveScene() const { return *m_scenes.at(m_activeScene); }
    std::size_t GetSceneCount() const { return m_scenes.size(); }
    Scene& GetScene(std::size_t index) const { return *m_scenes.at(index); }
    /// The scene of objects kept across scene loads.
    Scene& GetPersistentScene() const { return *m_persistent; }
    /// A new, empty scene added to the loaded ones.
    Scene& AddScene(std::string name);
    /// Destroys every object of the scene and unloads it (the persistent scene stays).
    void UnloadScene(Scene& scene);
    void SetActiveScene(Scene& scene);

    // ---- frame loop --------------------------------------------------------------------

    /// Runs one frame of `dt` unscaled seconds (the fixed frame time when not given).
    void Step();
    void Step(float unscaled_dt);
    /// Passes the application's pause or resume to every live component.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return m_paused; }
    void Quit();
    bool IsQuitRequested() const { return m_quit; }
    /// Inside Step (hooks are being called by the loop).
    bool IsInFrame() const { return m_inFrame; }

    // ---- services ----------------------------------------------------------------------

    Time& GetTime() { return m_time; }
    const Time& GetTime() const { return m_time; }
    Input& GetInput() { return m_input; }
    RoutineScheduler& GetRoutines() { return m_routines; }
    Prefs& GetPrefs() const { return *m_prefs; }
    Device& GetDevice() const { return *m_device; }
    Resources& GetResources() const { return *m_resources; }
    SceneManager& GetSceneManager() const { return *m_sceneManager; }
    Screen& GetScreen() { return m_screen; }
    const Screen& GetScreen() const { return m_screen; }
    Renderer& GetRenderer() const { return *m_renderer; }
    /// Counts pose changes of every transform; caches of world-space layout compare it.
    std::uint64_t GetTransformEpoch() const { return m_transformEpoch; }
    void TransformChanged() { ++m_transformEpoch; }
    /// A fresh stamp for a transform's cached world matrix.
    std::uint64_t NextMatrixStamp() { return ++m_matrixStamp; }
    /// Counts changes of the object tree (creation, destruction, reparenting, reordering).
    std::uint64_t GetStructureVersion() const { return m_structureVersion; }
    Log& GetLog() { return m_log; }
    Trace& GetTrace() { return m_trace; }
    std::mt19937& GetRandom() { return m_random; }
    /// Writes a trace event stamped with the current frame and game time.
    void TraceEvent(std::string_view event, nlohmann::json fields = nlohmann::json::object());

    /// Per-world storage keyed by type, for process-wide state of the toolkit's statics
    /// (scene singletons); lives and dies with the world.
    template <class T>
    T& GetState() {
        auto& slot = m_state[std::type_index(typeid(T))];
        if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>());
        return *static_cast<T*>(slot.get());
    }

    // ---- internals used by SceneObject, Transform and the asset loader -------------------

    void Reparent(SceneObject& object, SceneObject* parent);
    /// A detached object tree that is never created, updated or drawn (a prefab template).
    std::unique_ptr<SceneObject> CreateTemplate(std::string name);
    /// Puts a finished template-free tree into a scene and brings it to life.
    SceneObject& Adopt(std::unique_ptr<SceneObject> root, Scene& scene);
    /// Hangs a detached tree (a template clone) under `parent`, last among its children.
    SceneObject& AttachChild(std::unique_ptr<SceneObject> child, SceneObject& parent);
    /// Copies an object tree: a template copy (for nested prefabs) or a live copy.
    std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, bool as_template);
    /// Copies several trees at once; references between them point at the copies.
    std::vector<std::unique_ptr<SceneObject>> CloneTrees(const std::vector<const SceneObject*>& originals, bool as_template);
    void StructureChanged() { ++m_structureVersion; }

private:
    friend class SceneObject;

    template <class F>
    void ForEachRoot(F&& f) const {
        for (const auto& scene : m_scenes)
            for (const auto& root : scene->m_roots)
                if (!f(*root)) return;
        for (const auto& root : m_persistent->m_roots)
            if (!f(*root)) return;
    }

    std::unique_ptr<SceneObject> NewObject(std::string name);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void Bury(std::unique_ptr<SceneObject> object);
    void RebuildUpdateList();
    /// Calls `call` for every due component; with a hook bit, only where that hook is used.
    template <class F>
    void ForEachDue(F&& call, std::uint8_t hook = 0);
    void DestroyPending();
    void Draw();
    void EmptyGraveyard();

    World* m_previous;
    Settings m_settings;
    Time m_time;
    Input m_input;
    Log m_log;
    Trace m_trace;
    RoutineScheduler m_routines{m_time};
    std::mt19937 m_random;
    std::unique_ptr<Prefs> m_prefs;
    std::unique_ptr<Device> m_device;
    std::unique_ptr<Resources> m_resources;
    std::unique_ptr<SceneManager> m_sceneManager;
    std::unique_ptr<Renderer> m_renderer;
    Screen m_screen;
    RenderFrame m_frame;
    std::uint64_t m_transformEpoch = 1;
    std::uint64_t m_matrixStamp = 0;

    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::size_t m_activeScene = 0;
    std::unique_ptr<Scene> m_persistent;

    std::vector<Component*> m_updateList;
    std::uint64_t m_structureVersion = 1;
    std::uint64_t m_updateListVersion = 0;

    std::vector<SceneObject*> m_pendingObjects;
    std::vector<Component*> m_pendingComponents;
    std::vector<std::unique_ptr<SceneObject>> m_graveyardObjects;
    std::vector<std::unique_ptr<Component>> m_graveyardComponents;
    std::vector<std::unique_ptr<Scene>> m_graveyardScenes;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_state;

    bool m_inFrame = false;
    bool m_paused = false;
    bool m_quit = false;
    bool m_shuttingDown = false;
};

}  // namespace engine
