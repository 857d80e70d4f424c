#include "engine/device/Files.h"
#include "tests/engine/device/TempFolderTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempFolderTest;

class FilesTest : public TempFolderTest {
protected:
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FilesTest, WhatIsWrittenIsReadBack) {
    std::string large(1 << 20, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<char>(i * 7);
    }
    // Large first, so each later write must also shrink the file.
    const std::string contents[] = {large, std::string("a\0b\xff\n", 5), "short", ""};
    const fs::path file = m_folder / "data.bin";
    for (const std::string& content : contents) {
        SCOPED_TRACE(testing::Message() << content.size() << " bytes");
        const std::vector<std::uint8_t> bytes(content.begin(), content.end());

        ASSERT_TRUE(Files::WriteAllBytes(file, bytes).Ok());
        EXPECT_EQ(Files::ReadAllBytes(file).Value(), bytes);
        EXPECT_EQ(Files::ReadAllText(file).Value(), content);

        ASSERT_TRUE(Files::WriteAllText(file, content).Ok());
        EXPECT_EQ(Files::ReadAllBytes(file).Value(), bytes);
    }
}

TEST_F(FilesTest, WritesLeaveNoTempFilesBehind) {
    fs::create_directory(m_folder / "occupied");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Files::WriteAllText(m_folder / "save.json", std::to_string(i)).Ok());
    }
    // A write that fails at the rename must clean up too.
    EXPECT_FALSE(Files::WriteAllText(m_folder / "occupied", "x").Ok());

    EXPECT_THAT(Entries(), ::testing::ElementsAre("occupied", "save.json"));
    EXPECT_EQ(Files::ReadAllText(m_folder / "save.json").Value(), "2");
}

TEST_F(FilesTest, ReplacingAFileKeepsItsPermissions) {
    const fs::path file = m_folder / "secret";
    ASSERT_TRUE(Files::WriteAllText(file, "old").Ok());
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(Files::WriteAllText(file, "new").Ok());

    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FilesTest, FailuresAreReportedAsValues) {
    const fs::path missing = m_folder / "missing";
    EXPECT_FALSE(Files::Exists(missing));
    // Each failure names the file and the system's reason.
    const Result<std::vector<std::uint8_t>> failures[] = {Files::ReadAllBytes(missing), Files::ReadAllBytes(m_folder)};
    for (const auto& failed : failures) {
        ASSERT_FALSE(failed.Ok());
        EXPECT_THAT(failed.Error(), ::testing::StartsWith("cannot read " + m_folder.string()));
    }
    EXPECT_THAT(failures[0].Error(), ::testing::HasSubstr(std::strerror(ENOENT)));
    EXPECT_THAT(failures[1].Error(), ::testing::HasSubstr(std::strerror(EISDIR)));
    const auto text = Files::ReadAllText(missing);
    ASSERT_FALSE(text.Ok());
    EXPECT_THAT(text.Error(), ::testing::HasSubstr(missing.string()));
    const auto written = Files::WriteAllText(missing / "file.txt", "x");
    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.Error(), "cannot write " + (missing / "file.txt").string() + ": " + std::strerror(ENOENT));
    EXPECT_FALSE(Files::Exists(missing));
    EXPECT_FALSE(Files::Delete(missing));
    EXPECT_FALSE(Files::Delete(m_folder));
    EXPECT_TRUE(fs::is_directory(m_folder));
    EXPECT_THAT(Files::List(missing, "*"), ::testing::IsEmpty());
}

TEST_F(FilesTest, DeleteRemovesTheFile) {
    const fs::path file = m_folder / "old.mp4";
    ASSERT_TRUE(Files::WriteAllText(file, "video").Ok());
    ASSERT_TRUE(Files::Exists(file));

    EXPECT_TRUE(Files::Delete(file));

    EXPECT_FALSE(Files::Exists(file));
    EXPECT_FALSE(Files::Delete(file));
}

TEST_F(FilesTest, ListMatchesFileNamesInTheFolder) {
    // Created out of order: results must come sorted whatever the directory order.
    for (const char* name : {"crosspromotion_x.mp4", "b.txt", "clip.mp4", "ab.txt", "a.txt", "crosspromotion_game1_v2.mp4",
                             "crosspromotion_a_b.txt", ".hidden.mp4"}) {
        ASSERT_TRUE(Files::WriteAllText(m_folder / name, name).Ok());
    }
    fs::create_directory(m_folder / "folder.mp4");
    fs::create_directory(m_folder / "sub");
    ASSERT_TRUE(Files::WriteAllText(m_folder / "sub" / "c.txt", "nested").Ok());

    const struct {
        const char* pattern;
        std::vector<std::string> expected;
    } cases[] = {
        {"*.mp4", {"clip.mp4", "crosspromotion_game1_v2.mp4", "crosspromotion_x.mp4"}},
        {"crosspromotion_*_*.mp4", {"crosspromotion_game1_v2.mp4"}},
        {"?.txt", {"a.txt", "b.txt"}},
        {"*",
         {"a.txt", "ab.txt", "b.txt", "clip.mp4", "crosspromotion_a_b.txt", "crosspromotion_game1_v2.mp4",
          "crosspromotion_x.mp4"}},
        {".*.mp4", {".hidden.mp4"}},
        {"c.txt", {}},
        {"sub/*.txt", {}},
        {"*/c.txt", {}},
        {"", {}},
    };
    for (const auto& [pattern, expected] : cases) {
        SCOPED_TRACE(pattern);
        std::vector<fs::path> expected_paths;
        for (const std::string& name : expected) {
            expected_paths.push_back(m_folder / name);
        }
        EXPECT_EQ(Files::List(m_folder, pattern), expected_paths);
    }
}

}  // namespace
}  // namespace engine
