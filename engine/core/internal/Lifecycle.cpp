#include "engine/core/internal/Lifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <memory>

namespace engine {

namespace {
bool IsLive(const SceneObject& o) { return o.IsAlive() && !o.IsTemplate(); }

// What a walk over a subtree holds on to while hooks run (they may add or remove objects and
// components). Kept between walks so that activating a warm object allocates nothing; one per
// nesting level, because a hook may activate or deactivate more objects.
struct Snapshot {
    std::vector<SceneObject*> objects;
    std::vector<Component*> components;
};

class SnapshotLease {
public:
    SnapshotLease() : m_depth(s_depth++) {
        if (s_levels.size() <= m_depth) s_levels.push_back(std::make_unique<Snapshot>());
        m_snapshot = s_levels[m_depth].get();
        m_snapshot->objects.clear();
        m_snapshot->components.clear();
    }
    ~SnapshotLease() { --s_depth; }
    SnapshotLease(const SnapshotLease&) = delete;
    SnapshotLease& operator=(const SnapshotLease&) = delete;

    Snapshot& Get() const { return *m_snapshot; }

private:
    // Boxed, so that a deeper level growing the list leaves this one's buffers where they are.
    static thread_local std::vector<std::unique_ptr<Snapshot>> s_levels;
    static thread_local std::size_t s_depth;

    std::size_t m_depth;
    Snapshot* m_snapshot = nullptr;
};

thread_local std::vector<std::unique_ptr<Snapshot>> SnapshotLease::s_levels;
thread_local std::size_t SnapshotLease::s_depth = 0;

void SnapshotComponents(const std::vector<std::unique_ptr<Component>>& components, std::vector<Component*>& out) {
    out.clear();
    for (const auto& c : components) out.push_back(c.get());
}
}  // namespace

void Lifecycle::Collect(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (const auto& child : root.m_children) Collect(*child, out);
}

void Lifecycle::Bring(Component& c) {
    // Re-checked before every hook: an earlier hook may have deactivated or destroyed things.
    if (!c.IsAlive() || !IsLive(*c.m_object) || !c.m_object->IsActiveInHierarchy()) return;
    if (!c.m_created) {
        c.m_created = true;
        c.OnCreate();
    }
    if (c.IsAlive() && c.m_enabled && !c.m_enableDelivered && c.m_object->IsActiveInHierarchy()) {
        c.m_enableDelivered = true;
        c.m_object->GetWorld().DueStateChanged();
        c.OnEnable();
    }
}

void Lifecycle::Activated(SceneObject& root) {
    if (!IsLive(root)) return;
    const SnapshotLease lease;
    Snapshot& snapshot = lease.Get();
    Collect(root, snapshot.objects);
    for (SceneObject* o : snapshot.objects) {
        if (!o->IsAlive() || !o->IsActiveInHierarchy()) continue;
        SnapshotComponents(o->m_components, snapshot.components);
        for (Component* c : snapshot.components) Bring(*c);
    }
}

void Lifecycle::Deactivated(SceneObject& root) {
    if (!IsLive(root)) return;
    const SnapshotLease lease;
    Snapshot& snapshot = lease.Get();
    Collect(root, snapshot.objects);
    for (SceneObject* o : snapshot.objects) {
        if (!o->IsAlive() || o->IsActiveInHierarchy()) continue;
        SnapshotComponents(o->m_components, snapshot.components);
        for (Component* c : snapshot.components)
            if (c->IsAlive() && c->m_enableDelivered) {
                c->m_enableDelivered = false;
                c->OnDisable();
            }
    }
}

void Lifecycle::Attached(Component& c) { Bring(c); }

void Lifecycle::EnabledChanged(Component& c) {
    c.m_object->GetWorld().ActivityChanged();
    if (!IsLive(*c.m_object) || !c.m_object->IsActiveInHierarchy()) return;
    if (c.m_enabled) {
        Bring(c);
    } else if (c.m_enableDelivered) {
        c.m_enableDelivered = false;
        c.OnDisable();
    }
}

void Lifecycle::Dying(SceneObject& root) {
    std::vector<SceneObject*> objects;
    Collect(root, objects);
    for (SceneObject* o : objects) o->m_destroyPending = true;
    if (IsLive(root)) {
        for (SceneObject* o : objects)
            for (std::size_t i = 0; i < o->m_components.size(); ++i) {
                Component& c = *o->m_components[i];
                if (c.IsAlive() && c.m_enableDelivered) {
                    c.m_enableDelivered = false;
                    c.OnDisable();
                }
            }
        for (SceneObject* o : objects)
            for (std::size_t i = 0; i < o->m_components.size(); ++i) {
                Component& c = *o->m_components[i];
                if (c.IsAlive() && c.m_created && !c.m_destroyPending) {
                    c.m_destroyPending = true;
                    c.OnDestroy();
                }
            }
    }
    for (SceneObject* o : objects) {
        for (const auto& c : o->m_components) {
            o->GetWorld().GetRoutines().StopAll(*c);
            c->ReleaseLifetime();
        }
        o->ReleaseLifetime();
    }
}

void Lifecycle::Dying(Component& c) {
    if (!c.IsAlive()) return;
    if (IsLive(*c.m_object)) {
        if (c.m_enableDelivered) {
            c.m_enableDelivered = false;
            c.OnDisable();
        }
        if (c.m_created && !c.m_destroyPending) {
            c.m_destroyPending = true;
            c.OnDestroy();
        }
    }
    c.m_destroyPending = true;
    c.GetWorld().GetRoutines().StopAll(c);
    c.ReleaseLifetime();
}

void Lifecycle::CallStart(Component& c) {
    c.m_started = true;
    c.OnStart();
}
void Lifecycle::CallUpdate(Component& c) { c.OnUpdate(); }
void Lifecycle::CallLateUpdate(Component& c) { c.OnLateUpdate(); }
void Lifecycle::CallImmediateDraw(Component& c) { c.OnImmediateDraw(); }
void Lifecycle::CallApplicationPause(Component& c, bool paused) { c.OnApplicationPause(paused); }

}  // namespace engine
