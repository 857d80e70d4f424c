#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "src/crosspromo/tagformat/TagFile.h"
#include "tests/support/TestWorld.h"

using Vask::TagDir;
using Vask::TagFile;
using Vask::TagLine;

namespace {

const char* const EXAMPLE =
    "Menu\n"
    "{\n"
    "    // comment lines and trailing comments are ignored\n"
    "    MB_YES 'YES'\n"
    "    GOT_IT \"GOT IT\"        # a trailing comment\n"
    "    SIZE 3\n"
    "    TINT (255, 128, 0, 255)\n"
    "    POS [1.5 -2 0.25]\n"
    "    Sounds music\n"
    "    {\n"
    "        ENABLED YES\n"
    "    }\n"
    "}\n";

std::vector<std::string> NodeNames(const TagDir& dir) {
    std::vector<std::string> names;
    for (const auto& node : dir.m_nodes) names.push_back(node->m_name);
    return names;
}

class TempFolder {
public:
    TempFolder() : m_path(std::filesystem::temp_directory_path() / ("tagfile-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const auto file = m_path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace

TEST(TagFileTest, ExampleFileReadsBackExactly) {
    TagFile file;
    ASSERT_FALSE(file.LoadFromData(EXAMPLE));
    const TagDir& root = *file.m_root;
    EXPECT_EQ(root.m_name, "Menu");
    EXPECT_FALSE(root.m_attribute.has_value());
    EXPECT_EQ(root.m_parent, nullptr);
    EXPECT_EQ(NodeNames(root), (std::vector<std::string>{"MB_YES", "GOT_IT", "SIZE", "TINT", "POS", "Sounds"}));
    ASSERT_EQ(root.m_lines.size(), 5u);
    ASSERT_EQ(root.m_dirs.size(), 1u);

    std::string text;
    EXPECT_TRUE(root.GetTag("MB_YES")->GetArgString(0, text));
    EXPECT_EQ(text, "YES");
    EXPECT_TRUE(root.GetTag("GOT_IT")->GetArgString(0, text));
    EXPECT_EQ(text, "GOT IT");
    for (const TagLine* line : root.m_lines) {
        EXPECT_EQ(line->m_tags.size(), 1u) << line->m_name;
        EXPECT_EQ(line->m_parent, &root);
    }
    int size = 0;
    EXPECT_TRUE(root.GetTag("SIZE")->GetArgInt(0, size));
    EXPECT_EQ(size, 3);
    glm::vec4 tint;
    EXPECT_TRUE(root.GetTag("TINT")->GetArgColor(0, tint));
    EXPECT_FLOAT_EQ(tint.x, 1.0f);
    EXPECT_NEAR(tint.y, 0.5019608f, 1e-6f);
    EXPECT_EQ(tint.z, 0.0f);
    EXPECT_FLOAT_EQ(tint.w, 1.0f);
    glm::vec3 pos;
    EXPECT_TRUE(root.GetTag("POS")->GetArgVector3(0, pos));
    EXPECT_EQ(pos, glm::vec3(1.5f, -2.0f, 0.25f));

    const TagDir& sounds = *root.m_dirs[0];
    EXPECT_EQ(root.m_nodes[5].get(), &sounds);
    EXPECT_EQ(sounds.m_name, "Sounds");
    EXPECT_EQ(sounds.m_attribute, "music");
    EXPECT_EQ(sounds.m_parent, &root);
    ASSERT_EQ(NodeNames(sounds), (std::vector<std::string>{"ENABLED"}));
    EXPECT_EQ(sounds.m_lines[0]->m_parent, &sounds);
    bool enabled = false;
    EXPECT_TRUE(sounds.GetTag("ENABLED")->GetArgBool(0, enabled));
    EXPECT_TRUE(enabled);
}

TEST(TagFileTest, ParseOutcomes) {
    struct Case {
        const char* what;
        std::string text;
        bool fails;
    };
    const std::vector<Case> cases = {
        {"empty text", "", true},
        {"empty first line", "\nMenu\n{\n}\n", true},
        {"comment first line", "// c\nMenu\n{\n}\n", true},
        {"blank-but-spaces first line", "   \nMenu\n{\n}\n", true},
        {"three-word header", "Menu a b\n{\n}\n", true},
        {"invalid header name", "Me.nu\n{\n}\n", true},
        {"header only", "Menu", true},
        {"header then blank lines only", "Menu\n\n  \n// c\n", true},
        {"no brace after header", "Menu\nA 1\n{\n}\n", true},
        {"nested header of three words", "Menu\n{\n  Sub a b\n  {\n  }\n}\n", true},
        {"nested header with nothing after", "Menu\n{\n  Sub\n", false},
        {"blank and comment lines before brace", "Menu\n\n  // c\n# d\n{ ignored\nA 1\n}\n", false},
        {"missing final brace", "Menu\n{\n  A 1\n  Sub\n  {\n    B 2\n", false},
        {"trailing white space", "Menu\n{\n}\n \t \n\n", false},
        {"unclosed quote and bracket", "Menu\n{\n A \"x y\n B (1 2\n}\n", false},
        {"text after the root", "Menu\n{\n}\ngarbage {{{ \"\n", false},
        {"two-word header", "Menu extra\n{\n}\n", false},
        {"crlf line ends", "Menu\r\n{\r\n  A 1\r\n}\r\n", false},
    };
    for (const auto& c : cases) {
        TagFile file;
        EXPECT_EQ(file.LoadFromData(c.text), c.fails) << c.what;
    }
}

TEST(TagFileTest, HeaderWordsNameTheRoot) {
    TagFile file;
    EXPECT_EQ(file.m_root->m_name, "TagFile");
    ASSERT_FALSE(file.LoadFromData("Catalogue android\n{\n}\n"));
    EXPECT_EQ(file.m_root->m_name, "Catalogue");
    EXPECT_EQ(file.m_root->m_attribute, "android");
}

TEST(TagFileTest, FailedParseKeepsWhatWasReadBefore) {
    TagFile file;
    ASSERT_TRUE(file.LoadFromData("Menu\n{\n  A 1\n  Ok\n  {\n    X 1\n  }\n  B 2\n  Bad a b\n  {\n  C 3\n}\n"));
    EXPECT_EQ(file.m_root->m_name, "Menu");
    EXPECT_EQ(NodeNames(*file.m_root), (std::vector<std::string>{"A", "Ok", "B"}));
}

TEST(TagFileTest, EveryLoadStartsFromAnEmptyRoot) {
    TagFile file;
    ASSERT_FALSE(file.LoadFromData(EXAMPLE));
    ASSERT_FALSE(file.LoadFromData("Other\n{\n  ONLY 1\n}\n"));
    EXPECT_EQ(NodeNames(*file.m_root), (std::vector<std::string>{"ONLY"}));
    EXPECT_TRUE(file.m_root->m_dirs.empty());
    EXPECT_FALSE(file.m_root->m_attribute.has_value());
    ASSERT_TRUE(file.LoadFromData("\n"));
    EXPECT_TRUE(file.m_root->m_nodes.empty());
}

TEST(TagFileTest, NestedHeaderNeedsTheBraceRightAfterIt) {
    TagFile file;
    ASSERT_FALSE(file.LoadFromData("Menu\n{\n  Sub\n  // between\n  {\n  A 1\n  }\n  Dir\n\n\n  {\n  B 2\n  }\n}\n"));
    const TagDir& root = *file.m_root;
    // The comment made "Sub" a line; the '{' line then became a line of its own and its '}' closed the root.
    EXPECT_EQ(NodeNames(root), (std::vector<std::string>{"Sub", "{", "A"}));
    EXPECT_TRUE(root.m_dirs.empty());

    ASSERT_FALSE(file.LoadFromData("Menu\n{\n  Dir\n\n\n  {\n  B 2\n  }\n  C 3\n}\n"));
    EXPECT_EQ(NodeNames(*file.m_root), (std::vector<std::string>{"Dir", "C"}));
    EXPECT_EQ(NodeNames(*file.m_root->m_dirs[0]), (std::vector<std::string>{"B"}));
}

TEST(TagFileTest, DeepNestingParsesWithoutExhaustingTheStack) {
    std::string text;
    const int depth = 200000;
    for (int i = 0; i < depth; ++i) text += "D\n{\n";
    TagFile file;
    ASSERT_FALSE(file.LoadFromData(text));
    int levels = 0;
    for (const TagDir* dir = file.m_root.get(); !dir->m_dirs.empty(); dir = dir->m_dirs[0]) ++levels;
    EXPECT_EQ(levels, depth - 1);
}

TEST(TagFileTest, GetTagByPath) {
    TagFile file;
    ASSERT_FALSE(file.LoadFromData(EXAMPLE));
    const TagDir* sounds = file.m_root->m_dirs[0];
    const std::vector<std::pair<std::string, const TagLine*>> cases = {
        {"SIZE", file.m_root->GetTag("SIZE")},
        {"Sounds/ENABLED", sounds->m_lines[0]},
        {"sOUNDS\\ENABLED", sounds->m_lines[0]},
        {"/SIZE", file.m_root->GetTag("SIZE")},
        {"Sounds/", nullptr},
        {"size", nullptr},
        {"Sounds/enabled", nullptr},
        {"Nope/ENABLED", nullptr},
        {"ENABLED", nullptr},
        {"", nullptr},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(file.GetTag(path), expected) << path;
}

TEST(TagFileTest, NextLookupsGoThroughTheParent) {
    TagFile file;
    ASSERT_FALSE(file.LoadFromData("Apps\n{\n  A 1\n  a 2\n  B 3\n  A 4\n  X\n  {\n    A 5\n  }\n  x\n  {\n  }\n}\n"));
    const TagDir& root = *file.m_root;
    const TagLine* first = root.m_lines[0];
    EXPECT_EQ(file.GetNextTag(first), root.m_lines[1]);
    EXPECT_EQ(file.GetNextTag(root.m_lines[1]), root.m_lines[3]);
    EXPECT_EQ(file.GetNextTag(root.m_lines[3]), nullptr);
    EXPECT_EQ(file.GetNextTag(nullptr), nullptr);
    EXPECT_EQ(file.GetNextDir(root.m_dirs[0]), root.m_dirs[1]);
    EXPECT_EQ(file.GetNextDir(root.m_dirs[1]), nullptr);
    EXPECT_EQ(file.GetNextDir(nullptr), nullptr);
    EXPECT_EQ(file.GetNextDir(file.m_root.get()), nullptr);
    const TagLine detached("A");
    EXPECT_EQ(file.GetNextTag(&detached), nullptr);
}

TEST(TagFileTest, NullTextResourceLeavesTheTreeAlone) {
    TagFile file;
    ASSERT_FALSE(file.LoadFromData(EXAMPLE));
    EXPECT_FALSE(file.UnityLoad(static_cast<const std::string*>(nullptr)));
    EXPECT_EQ(file.m_root->m_nodes.size(), 6u);
    const std::string text = "\xEF\xBB\xBFSmall\n{\n  A 1\n}\n";
    EXPECT_FALSE(file.UnityLoad(&text));
    EXPECT_EQ(file.m_root->m_name, "Small");
}

TEST(TagFileTest, LoadReadsAFile) {
    const TempFolder folder;
    TagFile file;
    EXPECT_FALSE(file.Load(folder.Write("example.txt", std::string("\xEF\xBB\xBF") + EXAMPLE).string(), true, true));
    EXPECT_EQ(file.m_root->m_name, "Menu");
    EXPECT_EQ(file.m_root->m_nodes.size(), 6u);
    EXPECT_TRUE(file.Load((folder.Path() / "missing.txt").string()));
    EXPECT_TRUE(file.m_root->m_nodes.empty());
}

TEST(TagFileTest, UnityLoadReadsAResourceOfTheCurrentWorld) {
    const TempFolder folder;
    folder.Write("Text/Eng/Small.txt", "Small\n{\n  HELLO \"Hello there\"\n}\n");
    vintrel::test::TestWorld world(folder.Path().string());
    TagFile file;
    ASSERT_FALSE(file.UnityLoad("Text/Eng/Small"));
    std::string text;
    ASSERT_NE(file.GetTag("HELLO"), nullptr);
    EXPECT_TRUE(file.GetTag("HELLO")->GetArgString(0, text));
    EXPECT_EQ(text, "Hello there");
    EXPECT_TRUE(file.UnityLoad("Text/Eng/Missing"));
    EXPECT_TRUE(file.m_root->m_nodes.empty());
}
