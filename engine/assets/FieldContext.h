#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CloneContext.h"

namespace engine {

class SceneObject;
class Resources;

/// Where in an asset a value is being read, for error messages, plus the references
/// that can only be resolved once the whole file has been built.
class FieldReadContext {
public:
    /// Turns a target object into the field's value; returns an error text, empty when fine.
    using Assign = std::function<std::string(SceneObject& target)>;

    FieldReadContext(std::string file, Resources* resources) : m_file(std::move(file)), m_resources(resources) {}

    const std::string& File() const { return m_file; }
    Resources* GetResources() const { return m_resources; }

    /// The location being read, e.g. "Level/Pile2 [Tamprig::PileEntity] m_view.m_speedFactor".
    std::string Location() const;
    [[noreturn]] void Fail(std::string_view what) const;

    /// Scoped location parts; pop with the guard.
    void Push(std::string part) { m_where.push_back(std::move(part)); }
    void Pop() { m_where.pop_back(); }

    /// A reference "@Path/To/Object" within this file, resolved after the file is built.
    void DeferReference(std::string path, Assign assign);

    struct Pending {
        std::string path;
        std::string location;
        Assign assign;
    };
    std::vector<Pending> TakePending() { return std::move(m_pending); }

private:
    std::string m_file;
    Resources* m_resources;
    std::vector<std::string> m_where;
    std::vector<Pending> m_pending;
};

/// RAII location part for FieldReadContext.
class FieldScope {
public:
    FieldScope(FieldReadContext& ctx, std::string part) : m_ctx(ctx) { m_ctx.Push(std::move(part)); }
    ~FieldScope() { m_ctx.Pop(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    FieldReadContext& m_ctx;
};

}  // namespace engine
