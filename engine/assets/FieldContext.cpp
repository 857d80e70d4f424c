#include "engine/assets/FieldContext.h"

#include "engine/assets/AssetError.h"

namespace engine {

std::string FieldReadContext::Location() const {
    std::string out;
    // Each part carries its own separator ("/Child", " [Type]", ".m_field", "[2]").
    for (const auto& part : m_where) out += part;
    return out;
}

void FieldReadContext::Fail(std::string_view what) const {
    const std::string where = Location();
    throw AssetError(m_file + ": " + (where.empty() ? "" : where + ": ") + std::string(what));
}

void FieldReadContext::DeferReference(std::string path, Assign assign) {
    m_pending.push_back({std::move(path), Location(), std::move(assign)});
}

}  // namespace engine
