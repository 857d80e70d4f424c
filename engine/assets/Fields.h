#pragma once

// Asset fields declared once, next to the members:
//
//     class PileEntity : public engine::Component {
//     public:
//         float m_speed = 1;
//         engine::Ref<engine::SceneObject> m_goodMarker;
//         VINTREL_FIELDS(PileEntity, m_speed, m_goodMarker)
//     };
//
// Derived classes list only their own members: VINTREL_FIELDS_EXTEND(OilPile, PileEntity, m_oil).
// Plain records (a view record, a sound description) use the same macro and can be fields,
// array elements and nested records of components.
//
// Supported member types: bool, integers, floats, std::string, enumerations (integer or name
// through EnumNames), glm vectors (vec4 also as "#RRGGBB" or "#RRGGBBAA"), std::vector of any
// supported type, records, Ref<SceneObject>, Ref<Transform> and Ref<component> ("@Path" inside the
// same file, or a resource path for a prefab), and types with a FieldCodec specialisation.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/FieldContext.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// Specialise for types with their own asset form (sprites, clips, ...):
/// static void Read(const nlohmann::json&, T&, FieldReadContext&); static void Copy(const T&, T&, CloneContext&).
template <class T>
struct FieldCodec {
    static constexpr bool DEFINED = false;
};

/// One declared field, type-erased over its owner (a component or a record).
struct FieldInfo {
    std::string name;
    std::function<void(const nlohmann::json&, void* owner, FieldReadContext&)> read;
    std::function<void(const void* src, void* dst, CloneContext&)> copy;
};

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsGlmVec : std::false_type {};
template <glm::length_t N, class V, glm::qualifier Q>
struct IsGlmVec<glm::vec<N, V, Q>> : std::true_type {
    static constexpr int SIZE = N;
};

template <class T>
concept HasFields = requires {
    &T::template DeclareFields<int>;
};

std::string DescribeJson(const nlohmann::json& j);
bool ParseHexColor(std::string_view text, glm::vec4& out);
/// Loads the prefab at a resource path for a reference field; fails the context if it can't.
SceneObject& LoadPrefabForField(FieldReadContext& ctx, std::string_view path, bool from_field = true);
std::string ResolveTargetComponentError(const std::type_info& type, const SceneObject& target);

/// The scope of an array element, "[i]". Built by appending: GCC 12 at -O3 reports a false
/// overlap (-Wrestrict) in "[" + std::to_string(i) once inlined.
inline std::string ElementScope(std::size_t i) {
    std::string scope = "[";
    scope += std::to_string(i);
    scope += ']';
    return scope;
}

}  // namespace detail

template <class T>
const std::vector<FieldInfo>& FieldsOf();

template <class T>
void ReadValue(const nlohmann::json& j, T& out, FieldReadContext& ctx);
template <class T>
void CopyValue(const T& src, T& dst, CloneContext& ctx);

/// Reads the declared fields of a record or component from a JSON object; unknown keys are
/// errors (a typo in an asset must not pass silently). Keys in `skip` belong to the caller.
void ReadFields(const nlohmann::json& j, void* owner, const std::vector<FieldInfo>& fields, FieldReadContext& ctx,
                std::initializer_list<std::string_view> skip = {});

/// Collects the fields of Owner; used by the VINTREL_FIELDS macros.
template <class Owner>
class FieldList {
public:
    template <class M, class C>
    requires std::is_base_of_v<C, Owner>
    void Add(const char* name, M C::*member) {
        M Owner::*m = member;
        m_fields.push_back(FieldInfo{name,
                                     [m](const nlohmann::json& j, void* owner, FieldReadContext& ctx) {
                                         ReadValue(j, static_cast<Owner*>(owner)->*m, ctx);
                                     },
                                     [m](const void* src, void* dst, CloneContext& ctx) {
                                         CopyValue(static_cast<const Owner*>(src)->*m, static_cast<Owner*>(dst)->*m, ctx);
                                     }});
    }
    std::vector<FieldInfo> Take() { return std::move(m_fields); }

private:
    std::vector<FieldInfo> m_fields;
};

template <class T>
const std::vector<FieldInfo>& FieldsOf() {
    static const std::vector<FieldInfo> fields = [] {
        FieldList<T> list;
        if constexpr (detail::HasFields<T>) T::DeclareFields(list);
        return list.Take();
    }();
    return fields;
}

template <class T>
void ReadValue(const nlohmann::json& j, T& out, FieldReadContext& ctx) {
    using detail::DescribeJson;
    if constexpr (FieldCodec<T>::DEFINED) {
        FieldCodec<T>::Read(j, out, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) ctx.Fail("expected true or false, got " + DescribeJson(j));
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number()) ctx.Fail("expected a whole number, got " + DescribeJson(j));
        // Every check before any conversion: a double or an unsigned outside int64 has none.
        const double d = j.is_number_float() ? j.get<double>() : 0.0;
        if (j.is_number_float() && d != std::trunc(d)) ctx.Fail("expected a whole number, got " + DescribeJson(j));
        const bool fits = j.is_number_unsigned()
                              ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                              : !j.is_number_float() || (d >= -0x1p63 && d < 0x1p63);
        const std::int64_t v = !fits ? 0 : j.is_number_float() ? static_cast<std::int64_t>(d) : j.get<std::int64_t>();
        if (!fits || !std::in_range<T>(v)) ctx.Fail("number " + j.dump() + " is out of range");
        out = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) ctx.Fail("expected a number, got " + DescribeJson(j));
        const double d = j.get<double>();
        if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
            ctx.Fail("number " + j.dump() + " is out of range");
        out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) ctx.Fail("expected a text, got " + DescribeJson(j));
        out = j.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (EnumNames<T>::DEFINED) {
            if (j.is_string()) {
                const auto name = j.get<std::string>();
                for (const auto& [value, text] : EnumNames<T>::Get())
                    if (text == name) {
                        out = value;
                        return;
                    }
                std::string known;
                for (const auto& entry : EnumNames<T>::Get()) known += (known.empty() ? "" : ", ") + std::string(entry.second);
                ctx.Fail("unknown value \"" + name + "\" (known: " + known + ")");
            }
        }
        using U = std::underlying_type_t<T>;
        U raw{};
        ReadValue(j, raw, ctx);
        out = static_cast<T>(raw);
    } else if constexpr (detail::IsGlmVec<T>::value) {
        constexpr int N = detail::IsGlmVec<T>::SIZE;
        if constexpr (N == 4) {
            if (j.is_string()) {
                glm::vec4 c;
                if (!detail::ParseHexColor(j.get<std::string>(), c))
                    ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + DescribeJson(j));
                out = T(c);
                return;
            }
        }
        if (!j.is_array() || j.size() != static_cast<std::size_t>(N))
            ctx.Fail("expected an array of " + std::to_string(N) + " numbers, got " + DescribeJson(j));
        for (int i = 0; i < N; ++i) {
            FieldScope scope(ctx, detail::ElementScope(static_cast<std::size_t>(i)));
            ReadValue(j[static_cast<std::size_t>(i)], out[i], ctx);
        }
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) ctx.Fail("expected an array, got " + DescribeJson(j));
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldScope scope(ctx, detail::ElementScope(i));
            ReadValue(j[i], out[i], ctx);
        }
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = typename detail::IsRef<T>::Target;
        if (j.is_null()) {
            out.Reset();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a reference \"@Path\" or a resource path, got " + DescribeJson(j));
        const auto text = j.get<std::string>();
        T* slot = &out;
        auto assign = [slot](SceneObject& target) -> std::string {
            if constexpr (std::is_same_v<Target, SceneObject>) {
                slot->Reset(&target);
            } else if constexpr (std::is_same_v<Target, Transform>) {
                slot->Reset(&target.GetTransform());
            } else {
                Target* component = target.GetComponent<Target>();
                if (!component) return detail::ResolveTargetComponentError(typeid(Target), target);
                slot->Reset(component);
            }
            return {};
        };
        if (!text.empty() && text.front() == '@') {
            ctx.DeferReference(text.substr(1), std::move(assign));
        } else {
            const std::string error = assign(detail::LoadPrefabForField(ctx, text));
            if (!error.empty()) ctx.Fail(error);
        }
    } else if constexpr (detail::HasFields<T>) {
        if (!j.is_object()) ctx.Fail("expected an object, got " + DescribeJson(j));
        ReadFields(j, &out, FieldsOf<T>(), ctx);
    } else {
        static_assert(sizeof(T) == 0, "this member type cannot be an asset field");
    }
}

template <class T>
void CopyValue(const T& src, T& dst, CloneContext& ctx) {
    if constexpr (FieldCodec<T>::DEFINED) {
        FieldCodec<T>::Copy(src, dst, ctx);
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = typename detail::IsRef<T>::Target;
        Target* original = src.Get();
        Object* mapped = original ? ctx.Find(original) : nullptr;
        dst.Reset(mapped ? static_cast<Target*>(mapped) : original);
    } else if constexpr (detail::IsVector<T>::value) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) CopyValue(src[i], dst[i], ctx);
    } else if constexpr (detail::HasFields<T>) {
        for (const FieldInfo& f : FieldsOf<T>()) f.copy(&src, &dst, ctx);
    } else {
        dst = src;
    }
}

}  // namespace engine

// ---- declaration macros -------------------------------------------------------------------

#define VINTREL_PARENS ()
#define VINTREL_EXPAND(...) VINTREL_EXPAND4(VINTREL_EXPAND4(VINTREL_EXPAND4(VINTREL_EXPAND4(__VA_ARGS__))))
#define VINTREL_EXPAND4(...) VINTREL_EXPAND3(VINTREL_EXPAND3(VINTREL_EXPAND3(VINTREL_EXPAND3(__VA_ARGS__))))
#define VINTREL_EXPAND3(...) VINTREL_EXPAND2(VINTREL_EXPAND2(VINTREL_EXPAND2(VINTREL_EXPAND2(__VA_ARGS__))))
#define VINTREL_EXPAND2(...) VINTREL_EXPAND1(VINTREL_EXPAND1(VINTREL_EXPAND1(VINTREL_EXPAND1(__VA_ARGS__))))
#define VINTREL_EXPAND1(...) __VA_ARGS__
#define VINTREL_FOR_EACH(macro, ...) __VA_OPT__(VINTREL_EXPAND(VINTREL_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define VINTREL_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(VINTREL_FOR_EACH_AGAIN VINTREL_PARENS(macro, __VA_ARGS__))
#define VINTREL_FOR_EACH_AGAIN() VINTREL_FOR_EACH_HELPER
#define VINTREL_FIELD_ENTRY(member) fields.Add(#member, &Self::member);

/// Declares the asset fields of a component or record, by their member names.
#define VINTREL_FIELDS(Class, ...)                         \
    template <class FieldListT>                            \
    static void DeclareFields(FieldListT& fields) {        \
        using Self = Class;                                \
        (void)fields;                                      \
        VINTREL_FOR_EACH(VINTREL_FIELD_ENTRY, __VA_ARGS__) \
    }

/// As VINTREL_FIELDS, after the fields of the base class.
#define VINTREL_FIELDS_EXTEND(Class, Base, ...)            \
    template <class FieldListT>                            \
    static void DeclareFields(FieldListT& fields) {        \
        using Self = Class;                                \
        Base::DeclareFields(fields);                       \
        VINTREL_FOR_EACH(VINTREL_FIELD_ENTRY, __VA_ARGS__) \
    }
