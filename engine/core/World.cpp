#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/CloneContext.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/internal/Lifecycle.h"

namespace engine {

namespace {
// The one piece of process-wide state: which world the toolkit's static accessors reach.
World* g_current = nullptr;
}  // namespace

World* World::Current() { return g_current; }

World::World(Settings settings) : m_previous(g_current), m_random(static_cast<std::mt19937::result_type>(settings.seed)) {
    g_current = this;
    m_time.m_fixedFrameTime = settings.fixed_frame_time;
    m_scenes.push_back(std::make_unique<Scene>("Untitled"));
    m_persistent = std::make_unique<Scene>("KeptAcrossLoads");
}

World::~World() {
    m_shuttingDown = true;
    // Destroy hooks run so components can let go of static instance fields.
    for (auto& scene : m_scenes)
        while (!scene->m_roots.empty()) DestroyImmediate(*scene->m_roots.back());
    while (!m_persistent->m_roots.empty()) DestroyImmediate(*m_persistent->m_roots.back());
    EmptyGraveyard();
    // Later services may use earlier ones (the scene loader the resources) while they go.
    while (!m_services.empty()) m_services.pop_back();
    if (g_current == this) g_current = m_previous;
}

void World::AddFrameStep(FramePhase phase, std::function<void()> step) {
    m_phases.at(static_cast<std::size_t>(phase)).push_back(std::move(step));
}

void World::RunPhase(FramePhase phase) {
    for (const auto& step : m_phases[static_cast<std::size_t>(phase)]) step();
}

// ---- objects ---------------------------------------------------------------------------

std::unique_ptr<SceneObject> World::NewObject(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
}

std::unique_ptr<SceneObject> World::CreateTemplate(std::string name) {
    auto object = NewObject(std::move(name));
    object->m_isTemplate = true;
    return object;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto object = NewObject(std::move(name));
    SceneObject& ref = *object;
    if (parent) {
        if (!parent->IsAlive()) throw std::logic_error("CreateObject under a destroyed parent");
        ref.m_isTemplate = parent->m_isTemplate;
        ref.m_parent = parent;
        parent->m_children.push_back(std::move(object));
    } else {
        ref.m_scene = &GetActiveScene();
        GetActiveScene().m_roots.push_back(std::move(object));
    }
    ref.RefreshActiveInHierarchy();
    StructureChanged();
    return ref;
}

std::unique_ptr<SceneObject> World::CloneTree(const SceneObject& original, bool as_template) {
    auto roots = CloneTrees({&original}, as_template);
    return std::move(roots.front());
}

std::vector<std::unique_ptr<SceneObject>> World::CloneTrees(const std::vector<const SceneObject*>& originals, bool as_template) {
    // One mapping for all trees, so references from one tree into another point at the copies.
    const ComponentTypes* types = FindService<ComponentTypes>();
    auto create_like = [types](const Component& original) { return types ? types->CreateLike(original) : nullptr; };
    CloneContext ctx;
    struct Pair {
        const Component* src;
        Component* dst;
    };
    std::vector<Pair> pairs;

    auto clone = [&](auto& self, const SceneObject& src) -> std::unique_ptr<SceneObject> {
        auto dst = NewObject(src.m_name);
        dst->m_activeSelf = src.m_activeSelf;
        dst->m_isTemplate = as_template;
        const Transform& st = src.GetTransform();
        if (typeid(st) != typeid(Transform)) {
            // A specialised transform is copied like any declared component.
            auto dc = create_like(st);
            if (!dc) throw std::logic_error(std::string("cannot copy unregistered transform type ") + typeid(st).name());
            Component* raw = dc.get();
            dst->AddComponent(std::move(dc));
            pairs.push_back({&st, raw});
        }
        Transform& t = dst->GetTransform();
        t.CopyPoseFrom(st);
        ctx.Map(&src, dst.get());
        ctx.Map(&st, &t);
        for (std::size_t i = 1; i < src.m_components.size(); ++i) {
            const Component& sc = *src.m_components[i];
            if (!sc.IsAlive()) continue;
            auto dc = create_like(sc);
            if (!dc)
                throw std::logic_error(std::string("cannot copy component of unregistered type ") + typeid(sc).name() + " on '" +
                                       src.GetPath() + "'; declare it with VINTREL_COMPONENT");
            dc->m_object = dst.get();
            dc->m_enabled = sc.m_enabled;
            ctx.Map(&sc, dc.get());
            pairs.push_back({&sc, dc.get()});
            dst->m_components.push_back(std::move(dc));
        }
        for (const auto& child : src.m_children) {
            if (!child->IsAlive()) continue;
            auto c = self(self, *child);
            c->m_parent = dst.get();
            dst->m_children.push_back(std::move(c));
        }
        return dst;
    };
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (const SceneObject* original : originals) roots.push_back(clone(clone, *original));
    for (const Pair& p : pairs) {
        types->CopyFields(*p.src, *p.dst, ctx);
        p.dst->OnFieldsChanged();
    }
    for (auto& root : roots) root->RefreshActiveInHierarchy();
    return roots;
}

SceneObject& World::Instantiate(const SceneObject& original, SceneObject* parent) {
    if (!original.IsAlive()) throw std::logic_error("Instantiate of a destroyed object");
    auto root = CloneTree(original, parent && parent->m_isTemplate);
    SceneObject& ref = *root;
    if (parent) {
        ref.m_parent = parent;
        parent->m_children.push_back(std::move(root));
    } else {
        ref.m_scene = &GetActiveScene();
        GetActiveScene().m_roots.push_back(std::move(root));
    }
    ref.GetTransform().InvalidateWorldPose();
    ref.RefreshActiveInHierarchy();
    StructureChanged();
    if (ref.m_activeInHierarchy) Lifecycle::Activated(ref);
    return ref;
}

SceneObject& World::Adopt(std::unique_ptr<SceneObject> root, Scene& scene) {
    SceneObject& ref = *root;
    ref.m_scene = &scene;
    ref.m_parent = nullptr;
    scene.m_roots.push_back(std::move(root));
    ref.GetTransform().InvalidateWorldPose();
    ref.RefreshActiveInHierarchy();
    StructureChanged();
    if (ref.m_activeInHierarchy) Lifecycle::Activated(ref);
    return ref;
}

SceneObject& World::AttachChild(std::unique_ptr<SceneObject> child, SceneObject& parent) {
    if (child->m_isTemplate != parent.m_isTemplate)
        throw std::logic_error("cannot mix a prefab template and a scene object in one tree");
    SceneObject& ref = *child;
    ref.m_parent = &parent;
    ref.m_scene = nullptr;
    parent.m_children.push_back(std::move(child));
    ref.GetTransform().InvalidateWorldPose();
    ref.RefreshActiveInHierarchy();
    StructureChanged();
    if (!ref.m_isTemplate && ref.m_activeInHierarchy) Lifecycle::Activated(ref);
    return ref;
}

std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    auto& siblings = object.m_parent ? object.m_parent->m_children : object.m_scene->m_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) throw std::logic_error("object '" + object.GetName() + "' is not where it claims to be");
    auto owned = std::move(*it);
    siblings.erase(it);
    object.m_parent = nullptr;
    object.m_scene = nullptr;
    object.GetTransform().InvalidateWorldPose();
    StructureChanged();
    return owned;
}

void World::Bury(std::unique_ptr<SceneObject> object) { m_graveyardObjects.push_back(std::move(object)); }

void World::Destroy(SceneObject& object) {
    if (object.IsAlive()) m_pendingObjects.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.IsAlive()) m_pendingComponents.push_back(&component);
}

void World::DestroyImmediate(SceneObject& object) {
    if (!object.IsAlive()) return;
    if (object.m_isTemplate && !object.m_parent && !object.m_scene) {
        throw std::logic_error("a prefab template '" + object.GetName() + "' belongs to the resources");
    }
    Lifecycle::Dying(object);
    // The hooks may have moved it; it is detached from wherever it is now.
    if (object.m_parent || object.m_scene) Bury(Detach(object));
}

void World::DestroyImmediate(Component& component) {
    if (!component.IsAlive()) return;
    if (dynamic_cast<Transform*>(&component)) {
        m_log.Error("a Transform can't be destroyed on its own; destroy its object '" + component.GetName() + "'");
        return;
    }
    Lifecycle::Dying(component);
    auto& list = component.m_object->m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        m_graveyardComponents.push_back(std::move(*it));
        list.erase(it);
        StructureChanged();
    }
}

void World::KeepAcrossSceneLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->m_parent) root = root->m_parent;
    if (root->m_isTemplate || root->m_scene == m_persistent.get() || !root->IsAlive()) return;
    auto owned = Detach(*root);
    owned->m_scene = m_persistent.get();
    owned->m_persistent = true;
    m_persistent->m_roots.push_back(std::move(owned));
    StructureChanged();
}

void World::Reparent(SceneObject& object, SceneObject* parent) {
    if (parent == object.m_parent && (parent || object.m_scene)) return;
    for (SceneObject* p = parent; p; p = p->m_parent)
        if (p == &object) throw std::logic_error("cannot parent '" + object.GetName() + "' under its own descendant");
    if (parent && parent->m_isTemplate != object.m_isTemplate)
        throw std::logic_error("cannot mix a prefab template and a scene object in one tree");
    if (parent && !parent->IsAlive()) throw std::logic_error("cannot parent under a destroyed object");
    Scene* scene = object.GetScene();
    const bool was = object.m_activeInHierarchy;
    auto owned = Detach(object);
    if (parent) {
        owned->m_parent = parent;
        parent->m_children.push_back(std::move(owned));
    } else {
        Scene* target = scene ? scene : &GetActiveScene();
        owned->m_scene = target;
        target->m_roots.push_back(std::move(owned));
    }
    object.RefreshActiveInHierarchy();
    if (object.m_isTemplate) return;
    if (!was && object.m_activeInHierarchy) Lifecycle::Activated(object);
    if (was && !object.m_activeInHierarchy) Lifecycle::Deactivated(object);
}

// ---- scenes ----------------------------------------------------------------------------

Scene& World::AddScene(std::string name) {
    m_scenes.push_back(std::make_unique<Scene>(std::move(name)));
    return *m_scenes.back();
}

void World::UnloadScene(Scene& scene) {
    if (&scene == m_persistent.get()) return;
    while (!scene.m_roots.empty()) DestroyImmediate(*scene.m_roots.back());
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == m_scenes.end()) return;
    const auto index = static_cast<std::size_t>(it - m_scenes.begin());
    // Keep the storage until the graveyard is emptied: objects in it still point at the scene.
    m_graveyardScenes.push_back(std::move(*it));
    m_scenes.erase(it);
    if (m_scenes.empty()) m_scenes.push_back(std::make_unique<Scene>("Untitled"));
    if (m_activeScene >= index && m_activeScene > 0) --m_activeScene;
    if (m_activeScene >= m_scenes.size()) m_activeScene = 0;
}

void World::SetActiveScene(Scene& scene) {
    for (std::size_t i = 0; i < m_scenes.size(); ++i)
        if (m_scenes[i].get() == &scene) m_activeScene = i;
}

// ---- frame loop ------------------------------------------------------------------------

void World::RebuildUpdateList() {
    if (m_updateListVersion == m_structureVersion) return;
    std::vector<Component*>& all = m_updateList.components;
    all.clear();
    ForEachRoot([&](const SceneObject& root) {
        root.VisitAll(true, [&](const SceneObject& o) {
            for (std::size_t i = 1; i < o.m_components.size(); ++i) all.push_back(o.m_components[i].get());
            return true;
        });
        return true;
    });
    m_updateList.Changed();
    m_startList.Clear();
    for (PassList& pass : m_hookLists) pass.Clear();
    for (Component* c : all) {
        if (!Lifecycle::IsStarted(*c)) m_startList.components.push_back(c);
        for (std::size_t h = 0; h < m_hookLists.size(); ++h)
            if (Lifecycle::UsesHook(*c, static_cast<std::uint8_t>(1u << h))) m_hookLists[h].components.push_back(c);
    }
    m_updateListVersion = m_structureVersion;
}

template <class F>
void World::ForEachDue(PassList& pass, F&& call, std::uint8_t hook) {
    // Index loop over the list as it stood when the pass began: components added by a
    // hook wait for the next pass, destroyed ones stay readable until the frame ends.
    RebuildUpdateList();
    const std::vector<Component*>& list = pass.components;
    bool dropped = false;
    auto visit = [&](std::size_t i) {
        Component& c = *list[i];
        if (!(hook == 0 || Lifecycle::UsesHook(c, hook)) || !Lifecycle::IsDue(c)) return false;
        call(c);
        dropped = dropped || (hook != 0 && !Lifecycle::UsesHook(c, hook));
        return true;
    };
    const std::uint64_t version = m_dueVersion;
    std::uint64_t generation = pass.generation;
    // Where the walk of the whole list starts: at once, or after the last component visited
    // from the known due ones, should a hook have changed what is due (or the list).
    std::size_t resume = 0;
    if (pass.dueAt == version) {
        resume = list.size();
        for (const std::uint32_t i : pass.due) {
            visit(i);
            if (m_dueVersion != version || pass.generation != generation) {
                resume = i + 1;
                break;
            }
        }
    }
    if (resume < list.size()) {
        // Only a walk from the start learns which components are due.
        const bool learn = resume == 0;
        if (learn) {
            pass.Changed();
            generation = pass.generation;
            pass.due.clear();
        }
        for (std::size_t i = resume; i < list.size(); ++i)
            if (visit(i) && learn) pass.due.push_back(static_cast<std::uint32_t>(i));
        if (learn && m_dueVersion == version && pass.generation == generation) pass.dueAt = version;
        else pass.dueAt = 0;
    }
    // Skipped anyway from now on; the list's order stays the hierarchy order.
    if (dropped) {
        std::erase_if(pass.components, [hook](const Component* c) { return !Lifecycle::UsesHook(*c, hook); });
        pass.Changed();
    }
}

void World::StartDue() {
    bool started = false;
    ForEachDue(m_startList, [&started](Component& c) {
        if (Lifecycle::IsStarted(c)) return;
        Lifecycle::CallStart(c);
        started = true;
    });
    if (started) {
        std::erase_if(m_startList.components, [](const Component* c) { return Lifecycle::IsStarted(*c); });
        m_startList.Changed();
    }
}

template <class F>
void World::ForEachUsing(std::uint8_t hook, F&& call) {
    std::size_t h = 0;
    while ((1u << h) != hook) ++h;
    ForEachDue(m_hookLists[h], std::forward<F>(call), hook);
}

void World::Step() { Step(m_time.m_fixedFrameTime > 0 ? m_time.m_fixedFrameTime : 1.0f / 60.0f); }

void World::Step(float unscaled_dt) {
    if (m_inFrame) throw std::logic_error("World::Step called from inside a frame");
    m_inFrame = true;
    m_routines.SetInFrame(true);
    // A frame cut short by an exception still ends, so the caller can report it and go on.
    struct FrameEnd {
        World& world;
        ~FrameEnd() {
            world.m_routines.SetInFrame(false);
            world.m_inFrame = false;
        }
    } frame_end{*this};
    m_time.Advance(unscaled_dt);
    RunPhase(FramePhase::Input);

    StartDue();
    RunPhase(FramePhase::Physics);
    ForEachUsing(Lifecycle::HOOK_UPDATE, [](Component& c) {
        if (Lifecycle::IsStarted(c)) Lifecycle::CallUpdate(c);
    });
    m_routines.ResumeFrameWaits();
    ForEachUsing(Lifecycle::HOOK_LATE_UPDATE, [](Component& c) {
        if (Lifecycle::IsStarted(c)) Lifecycle::CallLateUpdate(c);
    });
    RunPhase(FramePhase::Draw);
    ForEachUsing(Lifecycle::HOOK_IMMEDIATE_DRAW, [](Component& c) {
        if (Lifecycle::IsStarted(c)) Lifecycle::CallImmediateDraw(c);
    });
    RunPhase(FramePhase::Present);
    m_routines.ResumeEndOfFrameWaits();
    DestroyPending();
    RunPhase(FramePhase::SceneSwitch);
    EmptyGraveyard();

    ++m_time.m_frameCount;
}

void World::DestroyPending() {
    // Destroy hooks may schedule more destruction; it all happens in this frame.
    while (!m_pendingObjects.empty() || !m_pendingComponents.empty()) {
        auto components = std::move(m_pendingComponents);
        m_pendingComponents.clear();
        for (Component* c : components) DestroyImmediate(*c);
        auto objects = std::move(m_pendingObjects);
        m_pendingObjects.clear();
        for (SceneObject* o : objects) DestroyImmediate(*o);
    }
}

void World::EmptyGraveyard() {
    // Freed objects must not be reachable from the pending lists or the update list;
    // live ones scheduled by the last hooks wait for the next frame.
    std::erase_if(m_pendingObjects, [](SceneObject* o) { return !o->IsAlive(); });
    std::erase_if(m_pendingComponents, [](Component* c) { return !c->IsAlive(); });
    if (m_graveyardComponents.empty() && m_graveyardObjects.empty() && m_graveyardScenes.empty()) return;
    m_updateList.Clear();
    m_startList.Clear();
    for (PassList& pass : m_hookLists) pass.Clear();
    m_updateListVersion = 0;
    m_graveyardComponents.clear();
    m_graveyardObjects.clear();
    m_graveyardScenes.clear();
}

void World::SetApplicationPaused(bool paused) {
    m_paused = paused;
    ForEachDue(m_updateList, [paused](Component& c) { Lifecycle::CallApplicationPause(c, paused); });
}

void World::Quit() {
    if (!m_quit) TraceEvent("quit");
    m_quit = true;
}

void World::TraceEvent(std::string_view event, nlohmann::json fields) {
    m_trace.Event(m_time.m_frameCount, m_time.m_gameTime, event, std::move(fields));
}

}  // namespace engine
