#include "engine/net/JsonAnswer.h"

#include <fmt/format.h>

namespace engine::net {

namespace {

/// The deepest nesting of the text's arrays and objects, counted outside strings; stops
/// counting once past `limit`.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

const char* TypeName(const nlohmann::json& value) { return value.type_name(); }

}  // namespace

JsonAnswer JsonAnswer::Parse(std::string_view text, std::size_t max_bytes) {
    JsonAnswer answer;
    if (text.size() > max_bytes) {
        answer.m_error = fmt::format("answer of {} bytes is larger than the limit of {} bytes", text.size(), max_bytes);
        return answer;
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        answer.m_error = "empty answer";
        return answer;
    }
    if (NestingDepth(text, MAX_DEPTH) > MAX_DEPTH) {
        answer.m_error = fmt::format("answer nested deeper than {} levels", MAX_DEPTH);
        return answer;
    }
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        answer.m_error = "answer is not JSON";
        return answer;
    }
    if (!value.is_object()) {
        answer.m_error = fmt::format("answer is a JSON {}, not an object", TypeName(value));
        return answer;
    }
    answer.m_value = std::move(value);
    return answer;
}

const nlohmann::json* JsonAnswer::Find(std::string_view key) const {
    const auto it = m_value.find(key);
    return it == m_value.end() ? nullptr : &*it;
}

bool JsonAnswer::Has(std::string_view key) const { return Find(key) != nullptr; }

std::optional<std::string> JsonAnswer::GetString(std::string_view key) const {
    const nlohmann::json* member = Find(key);
    if (!member || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

std::optional<std::int64_t> JsonAnswer::GetInteger(std::string_view key) const {
    const nlohmann::json* member = Find(key);
    if (!member || !member->is_number_integer()) return std::nullopt;
    if (member->is_number_unsigned() && member->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return member->get<std::int64_t>();
}

std::optional<double> JsonAnswer::GetNumber(std::string_view key) const {
    const nlohmann::json* member = Find(key);
    if (!member || !member->is_number()) return std::nullopt;
    return member->get<double>();
}

std::optional<bool> JsonAnswer::GetBool(std::string_view key) const {
    const nlohmann::json* member = Find(key);
    if (!member || !member->is_boolean()) return std::nullopt;
    return member->get<bool>();
}

}  // namespace engine::net
