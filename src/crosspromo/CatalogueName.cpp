#include "src/crosspromo/CatalogueName.h"

#include <array>
#include <cstdio>

namespace Vask {

namespace {

constexpr unsigned char FIRST_PRINTABLE = 0x20;
constexpr unsigned char DELETE_CHAR = 0x7F;

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < FIRST_PRINTABLE || byte == DELETE_CHAR;
}

}  // namespace

std::string CatalogueName::Refusal(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.size() > MAX_LENGTH)
        return "the name is " + std::to_string(name.size()) + " bytes long (at most " + std::to_string(MAX_LENGTH) + ")";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "the name holds a path separator";
    if (name == "." || name.find("..") != std::string_view::npos) return "the name holds \"..\" or is \".\"";
    for (const char c : name)
        if (IsControl(c)) return c == '\0' ? "the name holds a NUL" : "the name holds a control character";
    return {};
}

std::string CatalogueName::Shown(std::string_view name) {
    std::string out = "\"";
    for (const char c : name.substr(0, MAX_SHOWN)) {
        if (!IsControl(c)) {
            out.push_back(c);
            continue;
        }
        std::array<char, 5> escaped{};
        std::snprintf(escaped.data(), escaped.size(), "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
        out += escaped.data();
    }
    out += "\"";
    if (name.size() > MAX_SHOWN) out += "...";
    return out;
}

}  // namespace Vask
