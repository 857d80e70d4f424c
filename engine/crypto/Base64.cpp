#include "engine/crypto/Base64.h"

#include <limits>
#include <stdexcept>

#include <openssl/evp.h>

namespace engine::crypto {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

Failure<> Invalid(const std::string& text) { return engine::Fail("invalid Base64: " + text); }

// Checks the text OpenSSL is about to decode: its decoder accepts some forms the format does not
// (padding in the middle, a missing pad) and reports the padding's zero bytes as data. Gives the
// count of '=' at the end.
Result<std::size_t> Validate(std::string_view compact) {
    if (compact.size() % 4 != 0) return Invalid("length " + std::to_string(compact.size()) + " is not a multiple of 4");
    std::size_t padding = 0;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0) return Invalid("'=' before the end at position " + std::to_string(i - 1));
        if (!IsAlphabet(c))
            return Invalid("character " + std::to_string(static_cast<unsigned char>(c)) + " at position " + std::to_string(i));
    }
    if (padding > 2) return Invalid("more than two '=' at the end");
    return padding;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 4 * 3))
        throw std::length_error("Base64 input too large");
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // + the terminator OpenSSL writes
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

Result<Bytes> Base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text)
        if (!IsSpace(c)) compact.push_back(c);
    const auto padding = Validate(compact);
    if (!padding.Ok()) return Fail(padding.Error());
    if (compact.empty()) return Bytes{};
    if (compact.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("Base64 text too large");
    Bytes bytes(compact.size() / 4 * 3);
    const int written =
        EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
    if (written < 0 || static_cast<std::size_t>(written) != bytes.size()) {
        return Invalid("rejected by the decoder");
    }
    bytes.resize(bytes.size() - padding.Value());
    return bytes;
}

}  // namespace engine::crypto
