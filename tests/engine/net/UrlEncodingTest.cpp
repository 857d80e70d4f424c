#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/UrlEncoding.h"

using engine::net::UrlEncoding;

namespace {

struct EncodeCase {
    std::string text;
    std::string encoded;
};

TEST(UrlEncoding, KeepsUnreservedBytesAndEncodesEveryOther) {
    const std::vector<EncodeCase> cases = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"", ""},
        {"a b", "a%20b"},
        {"../x", "..%2Fx"},
        {"a?b=c&d#e", "a%3Fb%3Dc%26d%23e"},
        {"100%", "100%25"},
        {"{0}", "%7B0%7D"},
        {std::string("\0\n", 2), "%00%0A"},
        {"\xC3\xA9", "%C3%A9"},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(UrlEncoding::PercentEncode(c.text), c.encoded);
    }
}

}  // namespace
