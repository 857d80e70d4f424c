#pragma once

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace Vask {

/// Base of the toolkit's one-per-process scene components: Instance finds the component
/// in the loaded scenes or creates it on an object kept across scene loads, and refuses
/// to make a new one once an instance of the type has been destroyed.
///
/// The per-type state ("process-wide" for the game) lives in the current world, so each
/// run of the engine, and each test, starts afresh. Call from the frame loop's thread.
template <class T>
class Singleton : public engine::Component {
public:
    struct State {
        engine::Ref<T> _instance;
        bool bInstalled = false;
        bool bInitializedData = false;
        // Recursive: T's create hook runs inside the lookup and may ask for Instance again.
        std::recursive_mutex _lock;
        bool applicationIsQuitting = false;
    };

    static T* Instance();
    /// Reads Instance once, so that the instance exists.
    static void Initialize() { (void)Instance(); }

    static bool& bInstalled() { return GetState().bInstalled; }
    static bool& bInitializedData() { return GetState().bInitializedData; }
    static bool& applicationIsQuitting() { return GetState().applicationIsQuitting; }

protected:
    void OnDestroy() override { GetState().applicationIsQuitting = true; }

private:
    static State& GetState() { return engine::World::Current()->template GetState<State>(); }
};

template <class T>
T* Singleton<T>::Instance() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    State& state = GetState();
    const std::string type_name = engine::ShortTypeName(typeid(T));
    if (state.applicationIsQuitting) {
        world->GetLog().Warning("[Singleton] Instance '" + type_name +
                                "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(state._lock);
    if (T* alive = state._instance.Get()) {
        state.bInstalled = true;
        return alive;
    }
    state._instance = world->FindObjectOfType<T>();
    if (world->FindObjectsOfType<T>().size() > 1) {
        world->GetLog().Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
            "might fix it.");
        return state._instance.Get();
    }
    if (!state._instance) {
        engine::SceneObject& object = world->CreateObject(type_name + "(Singleton)");
        world->KeepAcrossSceneLoads(object);
        T& created = object.AddComponent<T>();
        // The create hook may already have stored an instance through a nested lookup.
        if (!state._instance) state._instance = &created;
        world->GetLog().Info("[Singleton] An instance of " + type_name + " is needed in the scene, so '" + object.GetName() +
                             "' was created; it is kept across scene loads.");
    } else {
        world->GetLog().Info("[Singleton] Using instance already created: " + state._instance->GetName());
    }
    state.bInstalled = true;
    return state._instance.Get();
}

}  // namespace Vask

namespace Tamprig {
/// The game's copy of the toolkit's scene singleton; it behaves the same.
template <class T>
using Singleton = Vask::Singleton<T>;
}  // namespace Tamprig
