#include "src/app/VaskObjectPool.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

VINTREL_COMPONENT(VaskObjectPool)

engine::SceneObject& VaskObjectPool::Get() {
    Prune();
    if (m_autoReturn) {
        for (;;) {
            for (const engine::Ref<engine::SceneObject>& ref : m_list)
                if (!ref->IsActiveSelf()) return *ref;
            if (m_visual) {
                if (m_list.empty()) throw std::out_of_range("VaskObjectPool \"" + GetName() + "\": the pool is empty");
                return *m_list.front();
            }
            CreateMore(std::max(1, m_step), true);
        }
    }
    if (m_list.empty() && m_step > 0) CreateMore(m_step, true);
    if (m_list.empty())
        throw std::out_of_range("VaskObjectPool \"" + GetName() + "\": the pool is empty and m_step (" + std::to_string(m_step) +
                                ") lets it not grow");
    engine::SceneObject& obj = *m_list.front();
    m_list.erase(m_list.begin());
    return obj;
}

void VaskObjectPool::Return(engine::SceneObject* obj) {
    if (!obj || m_autoReturn) return;
    if (static_cast<int>(m_list.size()) >= m_count) {
        Discard(*obj, false);
        return;
    }
    obj->GetTransform().SetParent(&GetTransform());
    obj->SetActive(false);
    m_list.emplace_back(obj);
}

void VaskObjectPool::CreateMore(int count, bool bAdd) {
    if (count <= 0) return;
    if (bAdd) m_count += count;
    for (int i = 0; i < count; ++i) m_list.emplace_back(&MakeCopy());
}

void VaskObjectPool::SetUpPool(engine::SceneObject& tmpl, int count) {
    m_template = &tmpl;
    m_count = count;
    CreateMore(count, false);
}

void VaskObjectPool::SetUpPool(bool editor) {
    engine::SceneObject& self = GetObject();
    if (editor) {
        while (self.GetChildCount() > 0) Discard(self.GetChild(0), true);
        m_list.clear();
    }
    Refill();
    const auto wanted = static_cast<std::size_t>(std::max(0, m_count));
    while (self.GetChildCount() > wanted) {
        engine::SceneObject& first = self.GetChild(0);
        m_list.erase(m_list.begin());
        Discard(first, editor);
    }
    while (self.GetChildCount() < wanted) {
        engine::SceneObject& copy = MakeCopy();
        copy.SetName(fmt::format("{0}-{1}", m_template->GetName(), m_list.size() + 1));
        m_list.emplace_back(&copy);
    }
}

void VaskObjectPool::ResetPool(int count, bool clear) {
    m_count = count;
    Prune();
    while (!m_list.empty() && (clear || static_cast<std::size_t>(std::max(0, m_count)) < m_list.size())) {
        engine::SceneObject& first = *m_list.front();
        m_list.erase(m_list.begin());
        Discard(first, false);
    }
    CreateMore(m_count - static_cast<int>(m_list.size()), false);
}

void VaskObjectPool::DisableAll() {
    for (const engine::Ref<engine::SceneObject>& ref : m_list)
        if (ref) ref->SetActive(false);
}

VaskObjectPool& VaskObjectPool::CreatePool(engine::SceneObject& tmpl, int count, engine::Transform* par, bool editor) {
    engine::World& world = tmpl.GetWorld();
    engine::SceneObject& object = world.CreateObject(tmpl.GetName() + "Pool");
    if (par) object.GetTransform().SetParent(par, false);
    VaskObjectPool& pool = object.AddComponent<VaskObjectPool>();
    pool.m_template = &tmpl;
    pool.m_count = count;
    pool.SetUpPool(editor);
    return pool;
}

void VaskObjectPool::CreatePool() { SetUpPool(true); }

void VaskObjectPool::OnCreate() { Refill(); }

engine::SceneObject& VaskObjectPool::MakeCopy() {
    if (!m_template) throw std::logic_error("VaskObjectPool \"" + GetName() + "\" has no m_template to make copies of");
    engine::SceneObject& copy = GetWorld().Instantiate(*m_template, &GetObject());
    copy.SetActive(false);
    return copy;
}

void VaskObjectPool::Refill() {
    const engine::SceneObject& self = GetObject();
    m_list.clear();
    m_list.reserve(self.GetChildCount());
    for (std::size_t i = 0; i < self.GetChildCount(); ++i) m_list.emplace_back(&self.GetChild(i));
}

void VaskObjectPool::Prune() {
    std::erase_if(m_list, [](const engine::Ref<engine::SceneObject>& ref) { return !ref; });
}

void VaskObjectPool::Discard(engine::SceneObject& obj, bool immediate) {
    obj.GetTransform().SetParent(nullptr);
    if (immediate) obj.GetWorld().DestroyImmediate(obj);
    else obj.GetWorld().Destroy(obj);
}
