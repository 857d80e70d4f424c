#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/crosspromo/tagformat/TagDir.h"
#include "src/crosspromo/tagformat/TagFile.h"

using Vask::TagDir;
using Vask::TagFile;
using Vask::TagLine;

namespace {

const char* const APPS =
    "Apps\n"
    "{\n"
    "  App first\n"
    "  {\n"
    "    Video\n"
    "    {\n"
    "      URL a\n"
    "    }\n"
    "  }\n"
    "  app second\n"
    "  {\n"
    "  }\n"
    "  App\n"
    "  {\n"
    "  }\n"
    "  APP FIRST\n"
    "  {\n"
    "  }\n"
    "}\n";

}  // namespace

TEST(TagDirTest, GetDirByPathAndAttribute) {
    TagFile file;
    ASSERT_FALSE(file.LoadFromData(APPS));
    TagDir& root = *file.m_root;
    TagDir* first = root.m_dirs[0];
    TagDir* second = root.m_dirs[1];
    TagDir* video = first->m_dirs[0];
    struct Case {
        std::string path;
        std::optional<std::string_view> attr;
        const TagDir* expected;
    };
    const std::vector<Case> cases = {
        {"App", std::nullopt, first},
        {"app", "SECOND", second},
        {"App", "first", first},
        {"App", "third", nullptr},
        {"App/Video", std::nullopt, video},
        {"APP\\video", std::nullopt, video},
        {"App/Video", "x", nullptr},
        // Only the first directory of a name is descended into, whatever its attribute.
        {"App/", std::nullopt, first},
        {"App/", "first", first},
        {"App/", "second", nullptr},
        {"", std::nullopt, &root},
        {"", "any", nullptr},
        {"Ap", std::nullopt, nullptr},
        {"Video", std::nullopt, nullptr},
        {"App//Video", std::nullopt, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(root.GetDir(c.path, c.attr), c.expected) << c.path;
}

TEST(TagDirTest, GetNextDirMatchesNameAndAttributeWithoutCase) {
    TagFile file;
    ASSERT_FALSE(file.LoadFromData(APPS));
    TagDir& root = *file.m_root;
    const auto& dirs = root.m_dirs;
    EXPECT_EQ(root.GetNextDir(dirs[0]), dirs[1]);
    EXPECT_EQ(root.GetNextDir(dirs[0], "first"), dirs[3]);
    EXPECT_EQ(root.GetNextDir(dirs[1], "second"), nullptr);
    EXPECT_EQ(root.GetNextDir(dirs[3]), nullptr);
    EXPECT_EQ(dirs[0]->GetNextDir(dirs[1]), nullptr);  // not its child
    EXPECT_EQ(file.GetNextDir(dirs[2], "FIRST"), dirs[3]);
}

TEST(TagDirTest, GetTagIsCaseSensitiveAndNextTagIsNot) {
    TagDir dir("D");
    TagLine* a = dir.AddLine("Url");
    TagLine* b = dir.AddLine("URL");
    TagLine* c = dir.AddLine("url");
    EXPECT_EQ(dir.GetTag("URL"), b);
    EXPECT_EQ(dir.GetTag("uRL"), nullptr);
    EXPECT_EQ(dir.GetNextTag(a), b);
    EXPECT_EQ(dir.GetNextTag(b), c);
    EXPECT_EQ(dir.GetNextTag(c), nullptr);
    EXPECT_EQ(dir.GetNextTag(nullptr), nullptr);
    TagDir other("O");
    EXPECT_EQ(other.GetNextTag(a), nullptr);
}

TEST(TagDirTest, AddAndRemoveKeepBothListsInStep) {
    TagDir dir("D");
    TagLine* line = dir.AddLine("NAME \"not parsed\"");
    TagDir* sub = dir.AddDir("Sub");
    TagDir* withAttr = dir.AddDir("Sub", "alt");
    TagLine* last = dir.AddLine("LAST");
    EXPECT_EQ(line->m_name, "NAME \"not parsed\"");
    EXPECT_TRUE(line->m_tags.empty());
    EXPECT_EQ(line->m_parent, nullptr);
    EXPECT_EQ(sub->m_parent, nullptr);
    EXPECT_FALSE(sub->m_attribute.has_value());
    EXPECT_EQ(withAttr->m_attribute, "alt");
    ASSERT_EQ(dir.m_nodes.size(), 4u);
    EXPECT_EQ(dir.m_nodes[2].get(), withAttr);
    // Added directories have no parent link, so the next-directory walk does not see them.
    EXPECT_EQ(dir.GetNextDir(sub), nullptr);

    TagDir stranger("S");
    EXPECT_EQ(stranger.RemoveLine(line), nullptr);
    EXPECT_EQ(dir.m_lines.size(), 2u);

    std::unique_ptr<TagDir> removed = dir.RemoveDir(sub);
    ASSERT_EQ(removed.get(), sub);
    EXPECT_EQ(dir.m_dirs, (std::vector<TagDir*>{withAttr}));
    std::unique_ptr<TagLine> removedLine = dir.RemoveLine(line);
    EXPECT_EQ(removedLine.get(), line);
    EXPECT_EQ(dir.m_lines, (std::vector<TagLine*>{last}));
    ASSERT_EQ(dir.m_nodes.size(), 2u);
    EXPECT_EQ(dir.m_nodes[0].get(), withAttr);
    EXPECT_EQ(dir.m_nodes[1].get(), last);
    EXPECT_EQ(dir.RemoveLine(line), nullptr);

    dir.Clear();
    EXPECT_TRUE(dir.m_lines.empty());
    EXPECT_TRUE(dir.m_dirs.empty());
    EXPECT_TRUE(dir.m_nodes.empty());
    EXPECT_EQ(dir.m_name, "D");
}

TEST(TagDirTest, ParseRecursiveConsumesOneDirectory) {
    const std::string text = "First\n{\n  A 1\n}\nSecond\n{\n}\n";
    std::string_view buffer = text;
    TagDir first("");
    ASSERT_TRUE(first.ParseRecursive(buffer));
    EXPECT_EQ(first.m_name, "First");
    EXPECT_EQ(buffer, "Second\n{\n}\n");
    TagDir second("");
    ASSERT_TRUE(second.ParseRecursive(buffer));
    EXPECT_EQ(second.m_name, "Second");
    EXPECT_TRUE(buffer.empty());
}
