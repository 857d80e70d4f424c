#include "engine/net/UrlEncoding.h"

namespace engine::net {

namespace {

constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
constexpr unsigned HIGH_NIBBLE_SHIFT = 4;
constexpr unsigned LOW_NIBBLE_MASK = 0x0F;

bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
           c == '~';
}

}  // namespace

std::string UrlEncoding::PercentEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (IsUnreserved(c)) {
            out.push_back(c);
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out.push_back('%');
        out.push_back(HEX_DIGITS[byte >> HIGH_NIBBLE_SHIFT]);
        out.push_back(HEX_DIGITS[byte & LOW_NIBBLE_MASK]);
    }
    return out;
}

}  // namespace engine::net
