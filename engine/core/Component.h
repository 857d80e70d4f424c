#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Lifecycle;

/// Base of every behaviour attached to a scene object.
///
/// The world calls the hooks below at fixed points (see World for the frame order):
/// - OnCreate: once, when the component first sits on an object that is active in the
///   hierarchy (at once when added to an active object or cloned active, else on first activation).
/// - OnEnable / OnDisable: each time the component becomes enabled-and-active or stops being so.
/// - OnStart: once, before the component's first OnUpdate.
/// - OnUpdate, OnLateUpdate, OnImmediateDraw: every frame while enabled and active.
/// - OnDestroy: once, when destroyed, if OnCreate ran.
/// - OnApplicationPause: when the application is paused or resumed.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetObject() const { return *m_object; }
    /// The object, or nullptr before the component is attached.
    SceneObject* TryGetObject() const { return m_object; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    /// The object's name.
    const std::string& GetName() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    /// The registered type name (e.g. "Tamprig::PileEntity"), or the C++ name if unregistered.
    std::string_view GetTypeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;

    /// Starts a routine owned by this component. It runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    // The defaults mark themselves unused the first time they run, so the frame loop stops
    // calling hooks a component doesn't have. Overrides must not call these base versions.
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnImmediateDraw();
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }

public:
    /// After an asset or a copy has set the declared fields directly (no hooks have run for
    /// them); components that keep derived state bring it in line here.
    virtual void OnFieldsChanged() {}

protected:
    /// Right after the component is put on an object (a template too), before any hook;
    /// a component that needs a companion (a UI element its rectangle) adds it here.
    virtual void OnAttached() {}

private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class World;

    SceneObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_enableDelivered = false;  // OnEnable ran and OnDisable is owed
    bool m_started = false;
    bool m_destroyPending = false;
    // Bits of the per-frame hooks found to be the empty defaults (see Lifecycle).
    std::uint8_t m_unusedHooks = 0;
};

}  // namespace engine

#include "engine/core/SceneObject.h"
