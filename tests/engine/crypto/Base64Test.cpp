#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Base64.h"

namespace engine::crypto {
namespace {

Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(Base64, EncodesTheRfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(FromText(plain)), encoded);
        EXPECT_EQ(Base64Decode(encoded).Value(), FromText(plain)) << encoded;
    }
    const Bytes high = {0xFB, 0xFF, 0xBF, 0x00};
    EXPECT_EQ(Base64Encode(high), "+/+/AA==");
    EXPECT_EQ(Base64Decode("+/+/AA==").Value(), high);
}

TEST(Base64, IgnoresWhiteSpace) { EXPECT_EQ(Base64Decode(" Zm9v\r\nYmFy\t").Value(), FromText("foobar")); }

TEST(Base64, RejectsMalformedTextNamingTheFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9", "multiple of 4"},  {"Zm9vY", "multiple of 4"}, {"Zg=a", "'=' before the end"},
        {"Z===", "more than two"}, {"Zm-v", "character 45"},   {"Zm9v\xC3\xA9Ym", "character 195 at position 4"},
        {"====", "more than two"},
    };
    for (const auto& [text, reason] : cases) {
        const auto decoded = Base64Decode(text);
        ASSERT_FALSE(decoded.Ok()) << text;
        EXPECT_NE(decoded.Error().find(reason), std::string::npos) << text << ": " << decoded.Error();
    }
}

}  // namespace
}  // namespace engine::crypto
