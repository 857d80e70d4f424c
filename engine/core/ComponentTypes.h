#pragma once

#include <memory>
#include <string_view>

namespace engine {

class CloneContext;
class Component;

/// What the core needs of the component types declared above it (the asset layer's registry):
/// making another of a type, copying its declared fields and naming it. A world without it
/// copies only plain transforms and names types by their C++ names.
class ComponentTypes {
public:
    virtual ~ComponentTypes() = default;

    /// A new, detached component of the same type as `original`, or nullptr if the type is undeclared.
    virtual std::unique_ptr<Component> CreateLike(const Component& original) const = 0;
    /// Copies the declared fields of `source` onto `target`, a component of the same declared type;
    /// references are mapped through `ctx`.
    virtual void CopyFields(const Component& source, Component& target, CloneContext& ctx) const = 0;
    /// The declared name of the component's type, or its C++ name if it is undeclared.
    virtual std::string_view NameOf(const Component& component) const = 0;
};

}  // namespace engine
