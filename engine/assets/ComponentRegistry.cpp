#include "engine/assets/ComponentRegistry.h"

#include <stdexcept>

namespace engine {

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(Entry entry) {
    std::string name = entry.name;
    // Tolerate a leading "::" in the macro argument.
    if (name.rfind("::", 0) == 0) name.erase(0, 2);
    entry.name = name;
    if (m_byName.contains(name)) throw std::logic_error("component type registered twice: " + name);
    auto owned = std::make_unique<Entry>(std::move(entry));
    const Entry* ptr = owned.get();
    m_entries.push_back(std::move(owned));
    m_byName.emplace(name, ptr);
    m_byType.emplace(ptr->type, ptr);
    const auto sep = name.rfind("::");
    if (sep != std::string::npos) m_byShortName[name.substr(sep + 2)].push_back(ptr);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    if (auto it = m_byName.find(std::string(name)); it != m_byName.end()) return it->second;
    if (auto it = m_byShortName.find(std::string(name)); it != m_byShortName.end() && it->second.size() == 1)
        return it->second.front();
    return nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

std::string_view ComponentRegistry::NameOf(const Component& component) const {
    const Entry* entry = Find(std::type_index(typeid(component)));
    return entry ? std::string_view(entry->name) : std::string_view(typeid(component).name());
}

std::unique_ptr<Component> ComponentRegistry::CreateLike(const Component& original) const {
    const Entry* entry = Find(std::type_index(typeid(original)));
    return entry ? entry->create() : nullptr;
}

void ComponentRegistry::CopyFields(const Component& source, Component& target, CloneContext& ctx) const {
    const Entry* entry = Find(std::type_index(typeid(source)));
    if (!entry || typeid(source) != typeid(target))
        throw std::logic_error(std::string("cannot copy the fields of ") + typeid(source).name() + " onto " +
                               typeid(target).name());
    // The field accessors take the owner pointer; reading the source through it changes nothing.
    void* from = entry->to_owner(const_cast<Component*>(&source));
    void* to = entry->to_owner(&target);
    for (const FieldInfo& field : *entry->fields) field.copy(from, to, ctx);
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& e : m_entries) out.push_back(e->name);
    return out;
}

}  // namespace engine
