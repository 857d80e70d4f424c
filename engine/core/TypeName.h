#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The readable C++ name of a type ("Vask::VaskAdsHandler").
std::string QualifiedTypeName(const std::type_info& type);
/// The name without its namespaces ("VaskAdsHandler").
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
