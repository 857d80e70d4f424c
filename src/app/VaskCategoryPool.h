#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/app/ObjectPoolSettings.h"
#include "src/app/VaskObjectPool.h"
#include "src/ui/PreSet.h"

/// Several pools, one per template, found by the template's name. The pools are the direct
/// children that carry a VaskObjectPool.
///
/// - SetUp (when created) collects the child pools; two of the same template name throw
///   std::invalid_argument naming it.
/// - Get and Return with a name that has no pool throw std::out_of_range naming it.
class VaskCategoryPool : public PreSet {
public:
    std::vector<engine::Ref<engine::SceneObject>> m_templates;
    ObjectPoolSettings m_poolSettings;
    std::map<std::string, engine::Ref<VaskObjectPool>, std::less<>> m_pools;
    VINTREL_FIELDS(VaskCategoryPool, m_templates, m_poolSettings)

    void SetUp(bool editor) override;
    engine::SceneObject& Get(std::string_view category);
    void Return(std::string_view category, engine::SceneObject* o);
    /// Authoring action: replaces every child by one new pool per template with m_poolSettings.
    void CreatePools();

private:
    VaskObjectPool& PoolOf(std::string_view category);
};
