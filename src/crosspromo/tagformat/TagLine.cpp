#include "src/crosspromo/tagformat/TagLine.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace Vask {
namespace {

// Optional sign and decimal digits, the whole text.
template <class T>
bool ParseInteger(std::string_view text, T& out) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.empty()) return false;
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || !isDigit(text.front())) return false;
    }
    if (!isDigit(text.front()) && !(std::is_signed_v<T> && text.front() == '-')) return false;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// Decimal float with '.' as the point and an optional exponent, the whole text.
bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    }
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

constexpr float INV_255 = 0.003921569f;

}  // namespace

bool TagLine::ParseFromLine(std::string_view line) {
    m_tags.clear();
    m_name.clear();
    std::vector<std::string> tokens;
    if (!TokenizeLine(line, tokens)) return false;
    m_name = std::move(tokens.front());
    m_tags.assign(std::make_move_iterator(tokens.begin() + 1), std::make_move_iterator(tokens.end()));
    return true;
}

bool TagLine::GetArgString(std::size_t argc, std::string& ret) const {
    ret.clear();
    if (argc >= m_tags.size()) return false;
    const std::string& arg = m_tags[argc];
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') ret = arg.substr(1, arg.size() - 2);
    else ret = arg;
    return true;
}

bool TagLine::GetArgInt(std::size_t argc, int& ret) const {
    ret = 0;
    return argc < m_tags.size() && ParseInteger(m_tags[argc], ret);
}

bool TagLine::GetArgDword(std::size_t argc, std::uint32_t& ret) const {
    ret = 0;
    return argc < m_tags.size() && ParseInteger(m_tags[argc], ret);
}

bool TagLine::GetArgInt64(std::size_t argc, std::int64_t& ret) const {
    ret = 0;
    return argc < m_tags.size() && ParseInteger(m_tags[argc], ret);
}

bool TagLine::GetArgFloat(std::size_t argc, float& ret) const {
    ret = 0.0f;
    return argc < m_tags.size() && ParseFloat(m_tags[argc], ret);
}

bool TagLine::GetArgBool(std::size_t argc, bool& ret) const {
    ret = false;
    if (argc >= m_tags.size()) return false;
    const std::string& arg = m_tags[argc];
    const char first = arg.empty() ? '\0' : arg.front();
    if (EqualsNoCase(arg, "TRUE") || EqualsNoCase(arg, "YES") || first == '1' || first == 'Y') {
        ret = true;
        return true;
    }
    return EqualsNoCase(arg, "FALSE") || EqualsNoCase(arg, "NO") || first == '0' || first == 'N';
}

// A list is "(" or "[" then the components, each after white space and commas, each the longest
// run of float characters (one that does not convert counts as 0), then ")" or "]". A missing
// component fails outright; a list that goes on after the last component still yields its values.
TagLine::ListRead TagLine::ReadComponents(std::size_t argc, float* out, int count) const {
    if (argc >= m_tags.size()) return ListRead::Failed;
    const std::string& arg = m_tags[argc];
    if (arg.size() < 2 || (arg.front() != '(' && arg.front() != '[') || (arg.back() != ')' && arg.back() != ']'))
        return ListRead::Failed;
    std::size_t pos = 1;
    const auto skipSeparators = [&] {
        while (pos < arg.size() && (IsWhiteSpace(arg[pos]) || arg[pos] == ',')) ++pos;
    };
    for (int i = 0; i < count; ++i) {
        skipSeparators();
        const std::size_t start = pos;
        while (pos < arg.size() && IsFloatChar(arg[pos])) ++pos;
        if (pos == start) return ListRead::Failed;
        float value = 0.0f;
        if (!ParseFloat(std::string_view(arg).substr(start, pos - start), value)) value = 0.0f;
        out[i] = value;
    }
    skipSeparators();
    const bool closed = pos < arg.size() && (arg[pos] == ')' || arg[pos] == ']');
    return closed ? ListRead::Read : ListRead::ReadUnclosed;
}

bool TagLine::GetArgVector2(std::size_t argc, glm::vec2& ret) const {
    ret = glm::vec2(0.0f);
    float c[2];
    const ListRead read = ReadComponents(argc, c, 2);
    if (read == ListRead::Failed) return false;
    ret = glm::vec2(c[0], c[1]);
    return read == ListRead::Read;
}

bool TagLine::GetArgVector3(std::size_t argc, glm::vec3& ret) const {
    ret = glm::vec3(0.0f);
    float c[3];
    const ListRead read = ReadComponents(argc, c, 3);
    if (read == ListRead::Failed) return false;
    ret = glm::vec3(c[0], c[1], c[2]);
    return read == ListRead::Read;
}

bool TagLine::GetArgColor(std::size_t argc, glm::vec4& ret, bool bForceFloat) const {
    ret = glm::vec4(1.0f);
    glm::vec4 c;
    const ListRead read = ReadComponents(argc, &c[0], 4);
    if (read == ListRead::Failed) return false;
    if (!bForceFloat && (c.x > 1.0f || c.y > 1.0f || c.z > 1.0f || c.w > 1.0f)) c *= INV_255;
    ret = c;
    return read == ListRead::Read;
}

bool TagLine::GetArgRawFloatColor(std::size_t argc, glm::vec4& ret) const { return GetArgColor(argc, ret, false); }

bool TagLine::GetArgQuaternion(std::size_t argc, glm::quat& ret, bool bNormalized) const {
    ret = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    float c[4];
    const ListRead read = ReadComponents(argc, c, 4);
    if (read == ListRead::Failed) return false;
    if (bNormalized) {
        const float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + c[3] * c[3]);
        for (float& v : c) v /= length;
    }
    ret = glm::quat(c[3], c[0], c[1], c[2]);
    return read == ListRead::Read;
}

bool TagLine::GetArgInt2(std::size_t, std::vector<int>&) const { return false; }

bool TagLine::GetArgWord(std::size_t, std::uint16_t&) const { return false; }

void TagLine::AddTag(std::string_view tag, bool bAddQuotes) {
    if (bAddQuotes) m_tags.push_back('"' + std::string(tag) + '"');
    else m_tags.emplace_back(tag);
}

void TagLine::AddTagInt(int value) { m_tags.push_back(std::to_string(value)); }

void TagLine::AddTagDword(std::uint32_t value) { m_tags.push_back(std::to_string(value)); }

void TagLine::AddTagFloat(float value) { m_tags.push_back(FormatFloat(value)); }

void TagLine::AddTagBool(bool value) { m_tags.emplace_back(value ? "1" : "0"); }

void TagLine::AddTagVector2(const glm::vec2& value) {
    m_tags.push_back('[' + FormatFloat(value.x) + " " + FormatFloat(value.y) + "]");
}

void TagLine::AddTagInt2(const glm::ivec2& value) {
    m_tags.push_back('[' + std::to_string(value.x) + " " + std::to_string(value.y) + "]");
}

void TagLine::AddTagVector3(const glm::vec3& value) {
    m_tags.push_back('[' + FormatFloat(value.x) + " " + FormatFloat(value.y) + " " + FormatFloat(value.z) + "]");
}

void TagLine::AddTagInt3(const glm::ivec3& value) {
    m_tags.push_back('[' + std::to_string(value.x) + " " + std::to_string(value.y) + " " + std::to_string(value.z) + "]");
}

void TagLine::AddTagColor(const glm::vec4& value) {
    m_tags.push_back('[' + FormatFloat(value.x) + " " + FormatFloat(value.y) + " " + FormatFloat(value.z) + " " +
                     FormatFloat(value.w) + "]");
}

void TagLine::AddTagQuaternion(const glm::quat& value) {
    m_tags.push_back('[' + FormatFloat(value.x) + " " + FormatFloat(value.y) + " " + FormatFloat(value.z) + " " +
                     FormatFloat(value.w) + "]");
}

void TagLine::ToString(std::string& out) const {
    out = m_name;
    for (const std::string& tag : m_tags) {
        out += ' ';
        out += tag;
    }
}

std::string TagLine::ToString() const {
    std::string out;
    ToString(out);
    return out;
}

std::string TagLine::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

}  // namespace Vask
