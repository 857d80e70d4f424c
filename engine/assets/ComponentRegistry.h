#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentTypes.h"

namespace engine {

/// The component types that assets can name, with their declared fields.
/// Filled during static initialisation by VINTREL_COMPONENT and read-only afterwards.
/// The worlds use it to copy and name components (as their ComponentTypes).
class ComponentRegistry : public ComponentTypes {
public:
    struct Entry {
        std::string name;  // fully qualified, e.g. "Tamprig::PileEntity"
        std::type_index type;
        std::function<std::unique_ptr<Component>()> create;
        std::function<void*(Component*)> to_owner;  // the pointer the field accessors expect
        const std::vector<FieldInfo>* fields;
    };

    static ComponentRegistry& Get();

    template <class T>
    bool Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        Entry entry{std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
                    [](Component* c) -> void* { return static_cast<T*>(c); }, &FieldsOf<T>()};
        Add(std::move(entry));
        return true;
    }

    /// By the full name, or by the name after the last "::" when that is unambiguous.
    const Entry* Find(std::string_view name) const;
    const Entry* Find(std::type_index type) const;
    /// The registered name of a component, or its C++ type name.
    std::string_view NameOf(const Component& component) const override;
    std::unique_ptr<Component> CreateLike(const Component& original) const override;
    void CopyFields(const Component& source, Component& target, CloneContext& ctx) const override;
    std::vector<std::string> Names() const;

private:
    void Add(Entry entry);

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<std::string, const Entry*> m_byName;
    std::unordered_map<std::string, std::vector<const Entry*>> m_byShortName;
    std::unordered_map<std::type_index, const Entry*> m_byType;
};

}  // namespace engine

#define VINTREL_CONCAT_INNER(a, b) a##b
#define VINTREL_CONCAT(a, b) VINTREL_CONCAT_INNER(a, b)

/// Makes a component type known to assets under its qualified name. Put it in the .cpp file.
/// A type registered again under an alias's name is known by both; NameOf gives the first.
#define VINTREL_COMPONENT(Type)                                                                                         \
    namespace {                                                                                                         \
    [[maybe_unused]] const bool VINTREL_CONCAT(vintrel_registered_,                                                     \
                                               __COUNTER__) = ::engine::ComponentRegistry::Get().Register<Type>(#Type); \
    }
