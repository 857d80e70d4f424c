#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

/// Ready-made, inactive copies of a template, handed out and taken back instead of being
/// created and destroyed each time. The copies are the pool's children.
///
/// - Auto-return pool (m_autoReturn): objects stay in the list while in use; an inactive one is
///   free. Get hands out the first inactive one (the caller activates it; deactivating it frees
///   it again); when none is free it grows by m_step (at least 1), or with m_visual hands out the
///   first object again. Return does nothing.
/// - Other pools: Get takes the first object out of the list (growing by m_step when empty);
///   Return puts it back inactive under the pool, or destroys it when the pool is full.
/// - A warm pool hands out and takes back without allocating.
/// - Loaded with its scene, the list is its children in order.
class VaskObjectPool : public engine::Component {
public:
    engine::Ref<engine::SceneObject> m_template;
    /// Capacity: the number of copies kept.
    int m_count = 0;
    /// Copies added when the pool runs dry.
    int m_step = 5;
    bool m_autoReturn = true;
    bool m_visual = false;
    std::vector<engine::Ref<engine::SceneObject>> m_list;
    VINTREL_FIELDS(VaskObjectPool, m_template, m_count, m_step, m_autoReturn, m_visual)

    /// An object to use. Throws std::out_of_range when there is none to hand out (an empty pool
    /// that may not grow) and std::logic_error when it must grow without a template.
    engine::SceneObject& Get();
    void Return(engine::SceneObject* obj);
    /// Appends `count` inactive copies (none for count ≤ 0); bAdd raises m_count by as many.
    void CreateMore(int count, bool bAdd);
    /// Takes `tmpl` as the template and appends `count` copies (m_count := count).
    void SetUpPool(engine::SceneObject& tmpl, int count);
    /// Rebuilds the list from the children to exactly m_count copies named "<template>-<n>";
    /// `editor` first destroys every child.
    void SetUpPool(bool editor);
    /// m_count := count; destroys from the front (all of them when `clear`) down to m_count,
    /// then fills up to it.
    void ResetPool(int count, bool clear);
    void DisableAll();

    /// A new pool object "<template>Pool" under `par` (at the root when none), set up with
    /// SetUpPool(editor).
    static VaskObjectPool& CreatePool(engine::SceneObject& tmpl, int count, engine::Transform* par, bool editor);
    /// Authoring action: SetUpPool(true).
    void CreatePool();

protected:
    void OnCreate() override;

private:
    engine::SceneObject& MakeCopy();
    void Refill();
    /// Drops entries whose object was destroyed elsewhere.
    void Prune();
    /// Unparents and destroys (at once, or at the end of the frame).
    static void Discard(engine::SceneObject& obj, bool immediate);
};
