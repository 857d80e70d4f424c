#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Bytes.h"
#include "engine/crypto/TextDecoding.h"

namespace engine::crypto {
namespace {

std::string Decode(std::initializer_list<int> bytes) {
    Bytes b;
    for (int v : bytes) b.push_back(static_cast<std::uint8_t>(v));
    return DecodeText(b);
}

TEST(TextDecoding, ByteOrderMarkSelectsTheEncoding) {
    const struct {
        const char* name;
        std::string got;
        std::string want;
    } cases[] = {
        {"plain UTF-8", Decode({'h', 0xC3, 0xA9}), "h\xC3\xA9"},
        {"UTF-8 mark dropped", Decode({0xEF, 0xBB, 0xBF, '{', '}'}), "{}"},
        {"UTF-16 LE", Decode({0xFF, 0xFE, 'h', 0, 0xE9, 0}), "h\xC3\xA9"},
        {"UTF-16 BE", Decode({0xFE, 0xFF, 0, 'h', 0x27, 0x13}), "h\xE2\x9C\x93"},
        {"UTF-16 surrogate pair", Decode({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), "\xF0\x9F\x98\x80"},
        {"empty", Decode({}), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(TextDecoding, MalformedSequencesBecomeReplacementCharacters) {
    const std::string R = "\xEF\xBF\xBD";
    EXPECT_EQ(Decode({'a', 0xFF, 'b'}), "a" + R + "b");
    EXPECT_EQ(Decode({0xC0, 0xAF}), R + R);                 // overlong '/'
    EXPECT_EQ(Decode({0xED, 0xA0, 0x80}), R + R + R);       // a UTF-16 surrogate written as UTF-8
    EXPECT_EQ(Decode({'x', 0xE2, 0x9C}), "x" + R + R);      // cut short
    EXPECT_EQ(Decode({0xFF, 0xFE, 'h', 0, 'i'}), "h" + R);  // odd UTF-16 byte left
}

}  // namespace
}  // namespace engine::crypto
