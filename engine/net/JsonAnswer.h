#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::net {

/// A web answer read as a JSON object, for callers that must not trust it.
///
/// - Parse never throws: a text that is empty, not JSON, nested deeper than MAX_DEPTH, larger
///   than the size limit or not an object gives an answer without members, and Error says why.
/// - The getters return nothing for a missing member and for one of another type (a number
///   where a string was expected, a null), never a converted value.
class JsonAnswer {
public:
    /// Default size limit of Parse, bytes.
    static constexpr std::size_t MAX_BYTES = 1024 * 1024;
    /// Deepest nesting of arrays and objects accepted.
    static constexpr int MAX_DEPTH = 64;

    static JsonAnswer Parse(std::string_view text, std::size_t max_bytes = MAX_BYTES);

    /// The text was a JSON object within the limits.
    bool IsObject() const { return m_error.empty(); }
    /// Why the text is not an object (empty when it is), naming what was wrong.
    const std::string& Error() const { return m_error; }

    bool Has(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    /// Integers only (no fraction, in range of int64).
    std::optional<std::int64_t> GetInteger(std::string_view key) const;
    /// Any number.
    std::optional<double> GetNumber(std::string_view key) const;
    std::optional<bool> GetBool(std::string_view key) const;
    /// The member as it is (an object or array to read further), or nothing when missing.
    const nlohmann::json* Find(std::string_view key) const;

    /// The whole object (empty when the text was not one).
    const nlohmann::json& Value() const { return m_value; }

private:
    nlohmann::json m_value = nlohmann::json::object();
    std::string m_error;
};

}  // namespace engine::net
