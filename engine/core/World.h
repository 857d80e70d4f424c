#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeKey.h"

namespace engine {

/// The points of the frame where the subsystems above the core take their turn.
enum class FramePhase : std::uint8_t {
    Input,        ///< after time advances, before OnStart
    Physics,      ///< after OnStart, before OnUpdate
    Draw,         ///< after OnLateUpdate, before the immediate-mode pass
    Present,      ///< after the immediate-mode pass, before end-of-frame routines
    SceneSwitch,  ///< after deferred destruction, before destroyed objects are freed
};

/// Everything one run of the game lives in: scenes and their objects, the frame loop,
/// time, routines, and the services the subsystems above put in it.
///
/// Frame order (Step):
///   [Input] → OnStart for components not yet started → [Physics] → OnUpdate → routines
///   waiting for the next frame, for time or for a condition → OnLateUpdate → [Draw] →
///   OnImmediateDraw → [Present] → routines waiting for the end of the frame → deferred
///   destruction → [SceneSwitch] → destroyed objects freed.
/// The bracketed phases run the steps registered for them, in registration order; the core
/// knows nothing of what they do. GameWorld (engine/app) registers input, physics, drawing and
/// scene switches, and puts preferences, device, input, renderer, resources and scenes in the
/// world as services, each reached through its own class (Prefs::Of(world), ...).
///
/// One world is "current" at a time (the most recently created one still alive); the
/// toolkit's static accessors (scene singletons, links) reach the platform through it.
class World {
public:
    struct Settings {
        float fixed_frame_time = 1.0f / 60.0f;  // 0: frames are timed by the caller
        std::uint64_t seed = 0;
    };

    explicit World(Settings settings);
    World() : World(Settings{}) {}
    virtual ~World();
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
    RoutineScheduler& GetRoutines() { return m_routines; }
    Screen& GetScreen() { return m_screen; }
    const Screen& GetScreen() const { return m_screen; }

    /// The service of type T put in this world, or nullptr.
    template <class T>
    T* FindService() const {
        for (const auto& [type, service] : m_services)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
        return nullptr;
    }
    /// The service of type T; a world built without it is a programming error.
    template <class T>
    T& GetService() const {
        if (T* service = FindService<T>()) return *service;
        throw std::logic_error(std::string("this world has no ") + typeid(T).name() + " service");
    }

    /// Counts pose changes of every transform; caches of world-space layout compare it.
    std::uint64_t GetTransformEpoch() const { return m_transformEpoch; }
    void TransformChanged() { ++m_transformEpoch; }
    /// A fresh stamp for a transform's cached world matrix.
    std::uint64_t NextMatrixStamp() { return ++m_matrixStamp; }
    /// Counts changes of the object tree (creation, destruction, reparenting, reordering).
    std::uint64_t GetStructureVersion() const { return m_structureVersion; }
    /// Counts changes of an object's activation in the hierarchy and of a component's enabled
    /// flag: while neither this nor the structure version moves, IsActiveAndEnabled() of every
    /// component in the scenes stays as it was.
    std::uint64_t GetActivityVersion() const { return m_activityVersion; }
    Log& GetLog() { return m_log; }
    Trace& GetTrace() { return m_trace; }
    std::mt19937& GetRandom() { return m_random; }
    /// Writes a trace event stamped with the current frame and game time.
    void TraceEvent(std::string_view event, nlohmann::json fields = nlohmann::json::object());

    /// Per-world storage keyed by type, for process-wide state of the toolkit's statics
    /// (scene singletons); lives and dies with the world.
    template <class T>
    T& GetState() {
        // Many lookups a frame: keyed by the type's key, not by hashing its name, and the
        // state last found for a slot of keys remembered before the map is asked (a state
        // lives as long as the world, so what is remembered never goes stale).
        const TypeKey key = TypeKeyOf<T>();
        RecentState& recent = m_recentState[reinterpret_cast<std::uintptr_t>(key) % m_recentState.size()];
        if (recent.key != key) {
            auto& slot = m_state[key];
            if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>());
            recent = {key, slot.get()};
        }
        return *static_cast<T*>(recent.state);
    }

protected:
    // ---- wiring, for the builder of a full world -----------------------------------------

    /// Puts a service in the world, one per type; services are destroyed in reverse order,
    /// after every object (their destroy hooks may still use them). Non-owning pointers are
    /// aliased on an empty owner.
    template <class T>
    T& AddService(std::shared_ptr<T> service) {
        if (!service || FindService<T>())
            throw std::logic_error(std::string("a world holds one ") + typeid(T).name() + " service");
        T& ref = *service;
        m_services.emplace_back(std::type_index(typeid(T)), std::shared_ptr<void>(std::move(service)));
        return ref;
    }
    /// Runs `step` at `phase` of every frame, after the steps registered before it.
    void AddFrameStep(FramePhase phase, std::function<void()> step);

private:
    friend class SceneObject;
    friend class WorldInternals;
    friend class Lifecycle;

    // Object-tree operations for SceneObject, Transform and the asset loader (see WorldInternals).
    void Reparent(SceneObject& object, SceneObject* parent);
    std::unique_ptr<SceneObject> CreateTemplate(std::string name);
    SceneObject& Adopt(std::unique_ptr<SceneObject> root, Scene& scene);
    SceneObject& AttachChild(std::unique_ptr<SceneObject> child, SceneObject& parent);
    std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, bool as_template);
    std::vector<std::unique_ptr<SceneObject>> CloneTrees(const std::vector<const SceneObject*>& originals, bool as_template);
    void StructureChanged() { ++m_structureVersion; }
    /// A component may have become due or stopped being due (an object's activation in the
    /// hierarchy changed, or a component's enable hook was delivered).
    void DueStateChanged() { ++m_dueVersion; }
    void ActivityChanged() { ++m_activityVersion; }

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
    /// The components one pass of the frame loop walks, in hierarchy order, and which of them
    /// the last whole walk found due. Most are on inactive objects in a running game; while no
    /// component's due state changes, the pass visits only those found due.
    struct PassList {
        std::vector<Component*> components;
        // Indices into `components` of those due (and using the pass's hook) when the world's
        // due version was `dueAt`; 0: not known.
        std::vector<std::uint32_t> due;
        std::uint64_t dueAt = 0;
        // Grows with every change of `components` and every walk that relearns `due`, so a
        // walk notices when one nested in it (or a rebuild) changed either.
        std::uint64_t generation = 0;

        void Changed() {
            dueAt = 0;
            ++generation;
        }
        void Clear() {
            components.clear();
            Changed();
        }
    };

    void RebuildUpdateList();
    /// Calls `call` for every due component of `pass`; with a hook bit, only where that hook
    /// is used (components found not to use it are dropped from the list afterwards).
    template <class F>
    void ForEachDue(PassList& pass, F&& call, std::uint8_t hook = 0);
    /// The start pass: OnStart for due components not yet started.
    void StartDue();
    /// The pass of one per-frame hook, through that hook's list.
    template <class F>
    void ForEachUsing(std::uint8_t hook, F&& call);
    void DestroyPending();
    void RunPhase(FramePhase phase);
    void EmptyGraveyard();

    static constexpr std::size_t PHASE_COUNT = static_cast<std::size_t>(FramePhase::SceneSwitch) + 1;

    World* m_previous;
    Time m_time;
    Log m_log;
    Trace m_trace;
    RoutineScheduler m_routines{m_time};
    std::mt19937 m_random;
    Screen m_screen;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_services;
    std::array<std::vector<std::function<void()>>, PHASE_COUNT> m_phases;
    std::uint64_t m_transformEpoch = 1;
    std::uint64_t m_matrixStamp = 0;

    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::size_t m_activeScene = 0;
    std::unique_ptr<Scene> m_persistent;

    PassList m_updateList;
    // The update list thinned for each pass: the components not yet started, and per
    // per-frame hook (update, late update, immediate draw) those still using it.
    PassList m_startList;
    std::array<PassList, 3> m_hookLists;
    std::uint64_t m_structureVersion = 1;
    std::uint64_t m_dueVersion = 1;
    std::uint64_t m_activityVersion = 1;
    std::uint64_t m_updateListVersion = 0;

    std::vector<SceneObject*> m_pendingObjects;
    std::vector<Component*> m_pendingComponents;
    std::vector<std::unique_ptr<SceneObject>> m_graveyardObjects;
    std::vector<std::unique_ptr<Component>> m_graveyardComponents;
    std::vector<std::unique_ptr<Scene>> m_graveyardScenes;
    std::unordered_map<TypeKey, std::shared_ptr<void>> m_state;
    struct RecentState {
        TypeKey key = nullptr;
        void* state = nullptr;
    };
    std::array<RecentState, 64> m_recentState{};

    bool m_inFrame = false;
    bool m_paused = false;
    bool m_quit = false;
    bool m_shuttingDown = false;
};

}  // namespace engine
