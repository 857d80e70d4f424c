#include "engine/core/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace engine {

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string name = QualifiedTypeName(type);
    // Cut template arguments' namespaces only from the outer name.
    const auto angle = name.find('<');
    const auto sep = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    return sep == std::string::npos ? name : name.substr(sep + 2);
}

}  // namespace engine
