#include "src/app/VaskCategoryPool.h"

#include <stdexcept>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

VINTREL_COMPONENT(VaskCategoryPool)

void VaskCategoryPool::SetUp(bool editor) {
    (void)editor;
    m_pools.clear();
    const engine::SceneObject& self = GetObject();
    for (std::size_t i = 0; i < self.GetChildCount(); ++i) {
        VaskObjectPool* pool = self.GetChild(i).GetComponent<VaskObjectPool>();
        if (!pool) continue;
        if (!pool->m_template)
            throw std::invalid_argument("VaskCategoryPool \"" + GetName() + "\": the pool \"" + pool->GetName() +
                                        "\" has no m_template to name it");
        const std::string& name = pool->m_template->GetName();
        if (!m_pools.emplace(name, pool).second)
            throw std::invalid_argument("VaskCategoryPool \"" + GetName() + "\": two pools of the template \"" + name + "\"");
    }
}

engine::SceneObject& VaskCategoryPool::Get(std::string_view category) { return PoolOf(category).Get(); }

void VaskCategoryPool::Return(std::string_view category, engine::SceneObject* o) { PoolOf(category).Return(o); }

void VaskCategoryPool::CreatePools() {
    engine::SceneObject& self = GetObject();
    while (self.GetChildCount() > 0) GetWorld().DestroyImmediate(self.GetChild(0));
    for (const engine::Ref<engine::SceneObject>& tmpl : m_templates) {
        if (!tmpl) continue;
        VaskObjectPool& pool = VaskObjectPool::CreatePool(*tmpl, m_poolSettings.m_count, &GetTransform(), false);
        pool.m_step = m_poolSettings.m_step;
        pool.m_visual = m_poolSettings.m_visual;
        pool.m_autoReturn = m_poolSettings.m_autoReturn;
    }
    // The dictionary would otherwise still name the destroyed pools.
    SetUp(true);
}

VaskObjectPool& VaskCategoryPool::PoolOf(std::string_view category) {
    const auto it = m_pools.find(category);
    if (it == m_pools.end() || !it->second)
        throw std::out_of_range("VaskCategoryPool \"" + GetName() + "\": no pool for \"" + std::string(category) + "\"");
    return *it->second;
}
