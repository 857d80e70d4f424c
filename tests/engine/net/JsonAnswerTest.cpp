#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/JsonAnswer.h"

using engine::net::JsonAnswer;

namespace {

struct BadCase {
    std::string text;
    std::string error;  // a part of the error
};

TEST(JsonAnswer, BadTextsGiveNoMembersAndSayWhy) {
    using namespace std::string_literals;
    const std::vector<BadCase> cases = {
        {"", "empty"},
        {" \r\n\t", "empty"},
        {"<html>502 Bad Gateway</html>", "not JSON"},
        {R"({"countryCode":"CN")", "not JSON"},  // cut short
        {"\x89\xff\0{\x01"s, "not JSON"},
        {R"({"countryCode":"\xff\xfe"})", "not JSON"},  // not UTF-8
        {R"(["countryCode","CN"])", "array"},
        {R"("CN")", "string"},
        {"null", "null"},
        {std::string(70, '[') + std::string(70, ']'), "deeper than 64"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const JsonAnswer answer = JsonAnswer::Parse(c.text);
        EXPECT_FALSE(answer.IsObject());
        EXPECT_NE(answer.Error().find(c.error), std::string::npos) << answer.Error();
        EXPECT_FALSE(answer.Has("countryCode"));
        EXPECT_FALSE(answer.GetString("countryCode").has_value());
    }
}

TEST(JsonAnswer, ATextOverTheLimitIsNotParsed) {
    const std::string member = R"({"countryCode":"CN","pad":")";
    const std::string text = member + std::string(200, 'x') + R"("})";
    EXPECT_TRUE(JsonAnswer::Parse(text, text.size()).IsObject());
    const JsonAnswer over = JsonAnswer::Parse(text, text.size() - 1);
    EXPECT_FALSE(over.IsObject());
    EXPECT_NE(over.Error().find("larger than the limit"), std::string::npos) << over.Error();
    EXPECT_FALSE(over.Has("countryCode"));
}

TEST(JsonAnswer, NestingUpToTheLimitAndBracketsInStringsAreFine) {
    const int depth = JsonAnswer::MAX_DEPTH;
    const std::string nested = "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    EXPECT_TRUE(JsonAnswer::Parse(nested).IsObject()) << JsonAnswer::Parse(nested).Error();
    const std::string in_string = R"({"s":")" + std::string(200, '[') + R"(\"[[["})";
    const JsonAnswer answer = JsonAnswer::Parse(in_string);
    ASSERT_TRUE(answer.IsObject()) << answer.Error();
    EXPECT_EQ(answer.GetString("s")->size(), 204u);  // 200 brackets, a quote, 3 brackets
}

TEST(JsonAnswer, GettersReturnOnlyTheTypeAsked) {
    const JsonAnswer answer =
        JsonAnswer::Parse(R"({"s":"CN","i":7,"big":18446744073709551615,"f":1.5,"b":true,"n":null,"o":{"x":1},"a":[1]})");
    ASSERT_TRUE(answer.IsObject());
    EXPECT_EQ(answer.GetString("s"), "CN");
    EXPECT_EQ(answer.GetInteger("i"), 7);
    EXPECT_EQ(answer.GetNumber("i"), 7.0);
    EXPECT_EQ(answer.GetNumber("f"), 1.5);
    EXPECT_EQ(answer.GetBool("b"), true);
    EXPECT_TRUE(answer.Find("o")->is_object());

    EXPECT_FALSE(answer.GetInteger("big").has_value());  // past int64
    EXPECT_FALSE(answer.GetInteger("f").has_value());
    for (const char* key : {"i", "f", "b", "n", "o", "a", "missing"}) EXPECT_FALSE(answer.GetString(key)) << key;
    for (const char* key : {"s", "b", "n", "o"}) EXPECT_FALSE(answer.GetNumber(key)) << key;
    for (const char* key : {"s", "i", "n"}) EXPECT_FALSE(answer.GetBool(key)) << key;
    EXPECT_TRUE(answer.Has("n"));
    EXPECT_FALSE(answer.Has("missing"));
}

}  // namespace
