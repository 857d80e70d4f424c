#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "src/crosspromo/tagformat/TagLine.h"

using Vask::TagLine;

namespace {

// A line whose arguments are exactly the given raw texts.
std::unique_ptr<TagLine> LineWith(const std::vector<std::string>& args) {
    auto line = std::make_unique<TagLine>("L");
    line->m_tags = args;
    return line;
}

}  // namespace

TEST(TagLineTest, ParseFromLineSplitsNameAndArguments) {
    TagLine line("old");
    line.m_tags = {"stale"};
    ASSERT_TRUE(line.ParseFromLine("  \"not a tag name\" 1 'two words' // c"));
    EXPECT_EQ(line.m_name, "not a tag name");
    EXPECT_EQ(line.m_tags, (std::vector<std::string>{"1", "two words"}));

    EXPECT_FALSE(line.ParseFromLine("   # nothing"));
    EXPECT_EQ(line.m_name, "");
    EXPECT_TRUE(line.m_tags.empty());
}

TEST(TagLineTest, MissingArgumentGivesEveryReaderItsDefault) {
    const auto line = LineWith({"[5 5 5 5]"});
    std::string s = "x";
    int i = 7;
    std::uint32_t u = 7;
    std::int64_t l = 7;
    float f = 7;
    bool b = true;
    glm::vec2 v2(7);
    glm::vec3 v3(7);
    glm::vec4 color(7), raw(7);
    glm::quat q(7, 7, 7, 7);
    EXPECT_FALSE(line->GetArgString(1, s));
    EXPECT_FALSE(line->GetArgInt(1, i));
    EXPECT_FALSE(line->GetArgDword(1, u));
    EXPECT_FALSE(line->GetArgInt64(1, l));
    EXPECT_FALSE(line->GetArgFloat(1, f));
    EXPECT_FALSE(line->GetArgBool(1, b));
    EXPECT_FALSE(line->GetArgVector2(1, v2));
    EXPECT_FALSE(line->GetArgVector3(1, v3));
    EXPECT_FALSE(line->GetArgColor(1, color));
    EXPECT_FALSE(line->GetArgRawFloatColor(1, raw));
    EXPECT_FALSE(line->GetArgQuaternion(1, q));
    EXPECT_EQ(s, "");
    EXPECT_EQ(i, 0);
    EXPECT_EQ(u, 0u);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(f, 0.0f);
    EXPECT_FALSE(b);
    EXPECT_EQ(v2, glm::vec2(0));
    EXPECT_EQ(v3, glm::vec3(0));
    EXPECT_EQ(color, glm::vec4(1));
    EXPECT_EQ(raw, glm::vec4(1));
    EXPECT_EQ(q, glm::quat(1, 0, 0, 0));
}

TEST(TagLineTest, UnsupportedReadersLeaveTheirResult) {
    const auto line = LineWith({"[1 2]", "3"});
    std::vector<int> pair = {9, 9};
    std::uint16_t word = 9;
    EXPECT_FALSE(line->GetArgInt2(0, pair));
    EXPECT_FALSE(line->GetArgWord(1, word));
    EXPECT_EQ(pair, (std::vector<int>{9, 9}));
    EXPECT_EQ(word, 9);
}

TEST(TagLineTest, StringReaderDropsSurroundingDoubleQuotes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"\"q r\"", "q r"}, {"\"\"", ""}, {"\"", "\""}, {"a\"", "a\""}, {"'s'", "'s'"},
    };
    for (const auto& [raw, expected] : cases) {
        std::string out = "x";
        EXPECT_TRUE(LineWith({raw})->GetArgString(0, out)) << raw;
        EXPECT_EQ(out, expected) << raw;
    }
}

TEST(TagLineTest, IntegerReaders) {
    struct Case {
        std::string raw;
        bool okInt;
        int asInt;
        bool okDword;
        bool okInt64;
        std::int64_t asInt64;
    };
    const std::vector<Case> cases = {
        {"12", true, 12, true, true, 12},
        {"-7", true, -7, false, true, -7},
        {"+5", true, 5, true, true, 5},
        {"", false, 0, false, false, 0},
        {"1.5", false, 0, false, false, 0},
        {"12a", false, 0, false, false, 0},
        {" 1", false, 0, false, false, 0},
        {"+-1", false, 0, false, false, 0},
        {"2147483648", false, 0, true, true, 2147483648LL},
        {"4294967296", false, 0, false, true, 4294967296LL},
    };
    for (const auto& c : cases) {
        const auto line = LineWith({c.raw});
        int i = 9;
        std::uint32_t u = 9;
        std::int64_t l = 9;
        EXPECT_EQ(line->GetArgInt(0, i), c.okInt) << c.raw;
        EXPECT_EQ(i, c.asInt) << c.raw;
        EXPECT_EQ(line->GetArgDword(0, u), c.okDword) << c.raw;
        EXPECT_EQ(line->GetArgInt64(0, l), c.okInt64) << c.raw;
        EXPECT_EQ(l, c.asInt64) << c.raw;
    }
    std::uint32_t max = 0;
    EXPECT_TRUE(LineWith({"4294967295"})->GetArgDword(0, max));
    EXPECT_EQ(max, 4294967295u);
}

TEST(TagLineTest, FloatReader) {
    const std::vector<std::tuple<std::string, bool, float>> cases = {
        {"1.5", true, 1.5f},  {"-2", true, -2.0f},    {"1e3", true, 1000.0f}, {"1E-05", true, 1e-5f},
        {".5", true, 0.5f},   {"+0.25", true, 0.25f}, {"", false, 0.0f},      {"abc", false, 0.0f},
        {"1,5", false, 0.0f}, {"1.5f", false, 0.0f},  {"1.5 ", false, 0.0f},
    };
    for (const auto& [raw, ok, value] : cases) {
        float out = 9;
        EXPECT_EQ(LineWith({raw})->GetArgFloat(0, out), ok) << raw;
        EXPECT_FLOAT_EQ(out, value) << raw;
    }
}

TEST(TagLineTest, BoolReader) {
    // raw, reader's answer, value
    const std::vector<std::tuple<std::string, bool, bool>> cases = {
        {"TRUE", true, true},   {"true", true, true},   {"yes", true, true},     {"YeS", true, true},
        {"Yarn", true, true},   {"1", true, true},      {"17", true, true},      {"y", false, false},
        {"FALSE", true, false}, {"false", true, false}, {"no", true, false},     {"Nope", true, false},
        {"0", true, false},     {"n", false, false},    {"maybe", false, false}, {"", false, false},
    };
    for (const auto& [raw, ok, value] : cases) {
        bool out = !value;
        EXPECT_EQ(LineWith({raw})->GetArgBool(0, out), ok) << raw;
        EXPECT_EQ(out, value) << raw;
    }
}

TEST(TagLineTest, Vector3Reader) {
    const std::vector<std::tuple<std::string, bool, glm::vec3>> cases = {
        {"[1 2 3]", true, {1, 2, 3}},
        {"(1,2,3)", true, {1, 2, 3}},
        {"[1, 2, 3)", true, {1, 2, 3}},
        {"( ,1 ,, 2\t3 , )", true, {1, 2, 3}},
        {"[1.5 -2 0.25]", true, {1.5f, -2.0f, 0.25f}},
        {"[1E-05 2e2 3]", true, {1e-5f, 200.0f, 3.0f}},
        {"[- 2 3]", true, {0, 2, 3}},
        {"[1 2]", false, {0, 0, 0}},
        {"[1 2 3 4]", false, {1, 2, 3}},
        {"[1E+07 2 3]", false, {0, 0, 0}},
        {"1 2 3", false, {0, 0, 0}},
        {"[1 2 3", false, {0, 0, 0}},
        {"[", false, {0, 0, 0}},
        {"[]", false, {0, 0, 0}},
        {"[a b c]", false, {0, 0, 0}},
    };
    for (const auto& [raw, ok, value] : cases) {
        glm::vec3 out(9);
        EXPECT_EQ(LineWith({raw})->GetArgVector3(0, out), ok) << raw;
        EXPECT_EQ(out, value) << raw;
    }
    glm::vec2 two(9);
    EXPECT_TRUE(LineWith({"(4 -5)"})->GetArgVector2(0, two));
    EXPECT_EQ(two, glm::vec2(4, -5));
}

TEST(TagLineTest, ColorReaderScalesBytesUnlessForcedFloat) {
    const std::vector<std::tuple<std::string, glm::vec4>> cases = {
        {"(255, 128, 0, 255)", {1.0f, 0.5019608f, 0.0f, 1.0f}},
        {"[0.5 0.25 1 1]", {0.5f, 0.25f, 1.0f, 1.0f}},
        {"(2, 0, 0, 1)", {2.0f / 255, 0.0f, 0.0f, 1.0f / 255}},
    };
    for (const auto& [raw, value] : cases) {
        const auto line = LineWith({raw});
        glm::vec4 color(9), raw_color(9);
        EXPECT_TRUE(line->GetArgColor(0, color)) << raw;
        EXPECT_TRUE(line->GetArgRawFloatColor(0, raw_color)) << raw;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(color[i], value[i], 1e-6f) << raw << " component " << i;
            EXPECT_EQ(raw_color[i], color[i]) << raw;
        }
    }
    glm::vec4 forced(9);
    EXPECT_TRUE(LineWith({"(255, 128, 0, 255)"})->GetArgColor(0, forced, true));
    EXPECT_EQ(forced, glm::vec4(255, 128, 0, 255));
    glm::vec4 short_list(9);
    EXPECT_FALSE(LineWith({"(1 1 1)"})->GetArgColor(0, short_list));
    EXPECT_EQ(short_list, glm::vec4(1));
}

TEST(TagLineTest, QuaternionReaderReadsXyzwAndNormalises) {
    const auto line = LineWith({"[0 0 3 4]"});
    glm::quat q;
    EXPECT_TRUE(line->GetArgQuaternion(0, q));
    EXPECT_EQ(q, glm::quat(4, 0, 0, 3));  // glm takes w first
    EXPECT_TRUE(line->GetArgQuaternion(0, q, true));
    EXPECT_FLOAT_EQ(q.z, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
    EXPECT_FALSE(LineWith({"[0 0 3]"})->GetArgQuaternion(0, q));
    EXPECT_EQ(q, glm::quat(1, 0, 0, 0));
}

TEST(TagLineTest, FloatFormatHasSevenSignificantDigits) {
    const std::vector<std::pair<float, std::string>> cases = {
        {1.0f / 3.0f, "0.3333333"},
        {1e-5f, "1E-05"},
        {1e7f, "1E+07"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {1.5f, "1.5"},
        {-2.0f, "-2"},
        {0.0f, "0"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(TagLine::FormatFloat(value), text) << text;
}

TEST(TagLineTest, WritersAppendTheirFormat) {
    TagLine line("POS");
    line.AddTag("raw");
    line.AddTag("two words", true);
    line.AddTag("say \"hi\"", true);
    line.AddTagInt(-3);
    line.AddTagDword(4000000000u);
    line.AddTagFloat(0.25f);
    line.AddTagBool(true);
    line.AddTagBool(false);
    line.AddTagVector2({1.5f, -2.0f});
    line.AddTagInt2({1, -2});
    line.AddTagVector3({1.5f, -2.0f, 0.25f});
    line.AddTagInt3({1, 2, 3});
    line.AddTagColor({1.0f, 0.5f, 0.0f, 1.0f});
    line.AddTagQuaternion(glm::quat(4.0f, 1.0f, 2.0f, 3.0f));
    EXPECT_EQ(line.ToString(),
              "POS raw \"two words\" \"say \"hi\"\" -3 4000000000 0.25 1 0 [1.5 -2] [1 -2] [1.5 -2 0.25] [1 2 3] "
              "[1 0.5 0 1] [1 2 3 4]");
    std::string out = "stale";
    TagLine("BARE").ToString(out);
    EXPECT_EQ(out, "BARE");
}

TEST(TagLineTest, WrittenLineReadsBack) {
    TagLine written("ENTRY");
    written.AddTag("word");
    written.AddTag("with spaces # and 'quotes'", true);
    written.AddTagInt(-42);
    written.AddTagDword(7u);
    written.AddTagFloat(1.0f / 3.0f);
    written.AddTagFloat(1e-5f);
    written.AddTagBool(true);
    written.AddTagVector2({0.5f, -8.0f});
    written.AddTagVector3({1e-5f, 100.0f, -0.125f});
    written.AddTagColor({0.2f, 0.4f, 0.6f, 0.8f});
    written.AddTagQuaternion(glm::quat(0.5f, -0.5f, 0.5f, -0.5f));

    TagLine read("");
    ASSERT_TRUE(read.ParseFromLine(written.ToString()));
    EXPECT_EQ(read.m_name, "ENTRY");
    ASSERT_EQ(read.m_tags.size(), written.m_tags.size());
    std::string s;
    EXPECT_TRUE(read.GetArgString(0, s));
    EXPECT_EQ(s, "word");
    EXPECT_TRUE(read.GetArgString(1, s));
    EXPECT_EQ(s, "with spaces # and 'quotes'");
    int i = 0;
    EXPECT_TRUE(read.GetArgInt(2, i));
    EXPECT_EQ(i, -42);
    std::uint32_t u = 0;
    EXPECT_TRUE(read.GetArgDword(3, u));
    EXPECT_EQ(u, 7u);
    float f = 0;
    EXPECT_TRUE(read.GetArgFloat(4, f));
    EXPECT_NEAR(f, 1.0f / 3.0f, 1e-7f);
    EXPECT_TRUE(read.GetArgFloat(5, f));
    EXPECT_FLOAT_EQ(f, 1e-5f);
    bool b = false;
    EXPECT_TRUE(read.GetArgBool(6, b));
    EXPECT_TRUE(b);
    glm::vec2 v2;
    EXPECT_TRUE(read.GetArgVector2(7, v2));
    EXPECT_EQ(v2, glm::vec2(0.5f, -8.0f));
    glm::vec3 v3;
    EXPECT_TRUE(read.GetArgVector3(8, v3));
    EXPECT_FLOAT_EQ(v3.x, 1e-5f);
    EXPECT_EQ(v3.y, 100.0f);
    EXPECT_EQ(v3.z, -0.125f);
    glm::vec4 c;
    EXPECT_TRUE(read.GetArgColor(9, c));
    EXPECT_EQ(c, glm::vec4(0.2f, 0.4f, 0.6f, 0.8f));
    glm::quat q;
    EXPECT_TRUE(read.GetArgQuaternion(10, q));
    EXPECT_EQ(q, glm::quat(0.5f, -0.5f, 0.5f, -0.5f));
}
