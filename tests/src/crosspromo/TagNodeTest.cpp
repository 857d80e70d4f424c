#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/crosspromo/tagformat/TagLine.h"
#include "src/crosspromo/tagformat/TagNode.h"

using Vask::TagNode;

TEST(TagNodeTest, WhiteSpaceIsCodesUpTo30AndSpace) {
    for (int code = 0; code < 256; ++code) {
        const bool expected = code <= 30 || code == 32;
        EXPECT_EQ(TagNode::IsWhiteSpace(static_cast<char>(code)), expected) << "code " << code;
    }
}

TEST(TagNodeTest, CharacterClasses) {
    const Vask::TagLine node("x");
    const std::string floatChars = "0123456789-.Eef";
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        EXPECT_EQ(node.IsFloatChar(c), floatChars.find(c) != std::string::npos) << "code " << code;
        EXPECT_TRUE(node.IsIntChar(c));
    }
}

TEST(TagNodeTest, ValidTagNames) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"MB_YES", true}, {"a-b_9", true}, {"Z", true},      {"", false},
        {"A B", false},   {"A.B", false},  {"\"A\"", false}, {"\xC3\xA9", false},
    };
    for (const auto& [name, valid] : cases) EXPECT_EQ(TagNode::IsValidTagName(name), valid) << name;
}

TEST(TagNodeTest, CleanStringDropsCommentsAndSurroundingWhiteSpace) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  MB_YES 'YES'  // comment", "MB_YES 'YES'"},
        {"A \"x # y // z\" # trailing", "A \"x # y // z\""},
        {"A 'x # y'", "A 'x"},
        {"A 'x // y'", "A 'x"},
        {"PATH a/b/", "PATH a/b/"},
        {"PATH /", "PATH /"},
        {"// only a comment", ""},
        {"#", ""},
        {"   \t ", ""},
        {"\t A \x1f", "A \x1f"},
        {"A \"open # still quoted", "A \"open # still quoted"},
        {"A \"\" # gone", "A \"\""},
    };
    for (const auto& [line, cleaned] : cases) EXPECT_EQ(TagNode::CleanString(line), cleaned) << line;
}

TEST(TagNodeTest, TokenizeLine) {
    using Tokens = std::vector<std::string>;
    const std::vector<std::pair<std::string, Tokens>> cases = {
        {"MB_YES 'YES'", {"MB_YES", "YES"}},
        {"GOT_IT \"GOT IT\"   # c", {"GOT_IT", "GOT IT"}},
        {"\"a\"\"b\"", {"a", "b"}},
        {"\"a\"word", {"a", "word"}},
        {"w\"x\"y", {"w\"x\"y"}},
        {"A \"unclosed rest  here", {"A", "unclosed rest  here"}},
        {"A \"", {"A", ""}},
        {"A ''", {"A", ""}},
        {"A \"# kept\"", {"A", "# kept"}},
        {"T (255, 128, 0, 255) [1 2]", {"T", "(255, 128, 0, 255)", "[1 2]"}},
        {"T (1 2", {"T", "(1 2"}},
        {"T (1 2]", {"T", "(1 2]"}},
        {"T a(b c)", {"T", "a(b", "c)"}},
        {"T (a)(b)", {"T", "(a)", "(b)"}},
    };
    for (const auto& [line, expected] : cases) {
        Tokens tokens = {"stale"};
        EXPECT_TRUE(TagNode::TokenizeLine(line, tokens)) << line;
        EXPECT_EQ(tokens, expected) << line;
    }
    for (const std::string empty : {"", "   ", "// c", "# c"}) {
        Tokens tokens = {"stale"};
        EXPECT_FALSE(TagNode::TokenizeLine(empty, tokens)) << empty;
        EXPECT_TRUE(tokens.empty());
    }
}

TEST(TagNodeTest, GetLineTakesTheLineAndTheBreaksAfterIt) {
    struct Case {
        std::string buffer, line, rest;
    };
    const std::vector<Case> cases = {
        {"a\r\n\r\n\nb\nc", "a", "b\nc"},   {"abc", "abc", ""},       {"\n\nx", "", "x"},
        {std::string("a\0b", 3), "a", "b"}, {"  x  \r", "  x  ", ""}, {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string_view buffer = c.buffer;
        std::string used = "<";
        EXPECT_EQ(TagNode::GetLine(buffer, &used), c.line);
        EXPECT_EQ(buffer, c.rest);
        EXPECT_EQ(used, '<' + c.buffer.substr(0, c.buffer.size() - c.rest.size()));
    }
}

TEST(TagNodeTest, FindBeginBracketLooksPastWhiteSpaceAndBreaks) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"{", true}, {" \r\n\t {x", true}, {"x{", false}, {"", false}, {"  \n ", false}, {"// c\n{", false},
    };
    for (const auto& [buffer, expected] : cases) EXPECT_EQ(TagNode::FindBeginBracket(buffer), expected) << buffer;
}
