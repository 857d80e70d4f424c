#pragma once

// Records written as JSON through their declared fields (VINTREL_FIELDS), and read back:
//
//     nlohmann::json j = engine::FieldsToJson(record);    // members in declared order
//     engine::FieldsFromJson(j, record, "save SaveData"); // AssetError naming the field
//
// Written: bool, integers, floats, std::string, enumerations (as their number), glm vectors,
// std::vector and nested records. References cannot be written (they have no stored form).

#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"

namespace engine {

template <class T>
nlohmann::ordered_json ValueToJson(const T& value);

namespace detail {

/// A FieldList stand-in that writes each declared member as it is named.
template <class Owner>
class FieldJsonWriter {
public:
    explicit FieldJsonWriter(const Owner& owner) : m_owner(owner) {}

    template <class M, class C>
    requires std::is_base_of_v<C, Owner>
    void Add(const char* name, M C::*member) { m_json[name] = ValueToJson(m_owner.*member); }
    nlohmann::ordered_json Take() { return std::move(m_json); }

private:
    const Owner& m_owner;
    nlohmann::ordered_json m_json = nlohmann::ordered_json::object();
};

}  // namespace detail

/// Declared order is kept (ordered_json); dump() gives the compact text.
template <class T>
nlohmann::ordered_json FieldsToJson(const T& record) {
    static_assert(detail::HasFields<T>, "the type declares no fields (VINTREL_FIELDS)");
    detail::FieldJsonWriter<T> writer(record);
    T::DeclareFields(writer);
    return writer.Take();
}

template <class T>
nlohmann::ordered_json ValueToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_floating_point_v<T> ||
                  std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (detail::IsGlmVec<T>::value) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (int i = 0; i < detail::IsGlmVec<T>::SIZE; ++i) array.push_back(value[i]);
        return array;
    } else if constexpr (detail::IsVector<T>::value) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : value) array.push_back(ValueToJson(element));
        return array;
    } else if constexpr (detail::HasFields<T>) {
        return FieldsToJson(value);
    } else {
        static_assert(sizeof(T) == 0, "this member type has no JSON form");
    }
}

/// Sets the declared fields of `record` from a JSON object; members not in `j` keep their
/// values. A wrong type or an unknown member throws AssetError naming `what` and the field,
/// and leaves `record` unchanged.
template <class T>
void FieldsFromJson(const nlohmann::json& j, T& record, const std::string& what) {
    T read = record;
    FieldReadContext ctx(what, nullptr);
    ReadValue(j, read, ctx);
    record = std::move(read);
}

}  // namespace engine
