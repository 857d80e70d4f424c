#include "engine/render/gl/ProgramBinaryFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace program_binary_file_test {
namespace {

using engine::ProgramBinary;
using engine::ProgramBinaryFile;

constexpr std::uint64_t KEY = 0x1234abcd5678ef01ull;
constexpr std::size_t HEADER = 32;

class ProgramBinaryFileTest : public testing::Test {
protected:
    ProgramBinaryFileTest() : m_folder(std::filesystem::temp_directory_path() / ("programs-" + std::to_string(::getpid()))) {}
    ~ProgramBinaryFileTest() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path File() const { return m_folder / "shaders" / "a.glprogram"; }

    std::vector<char> Bytes() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Rewrite(const std::vector<char>& bytes) const {
        std::ofstream(File(), std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    const ProgramBinary m_binary{7, {1, 2, 3, 4, 5, 250, 0, 9}};
    std::filesystem::path m_folder;
};

TEST_F(ProgramBinaryFileTest, ABinaryWrittenIsReadBackWholeAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(ProgramBinaryFile::Write(File(), KEY, m_binary).Ok());
    const auto read = ProgramBinaryFile::Read(File(), KEY);
    ASSERT_TRUE(read.Ok()) << read.Error();
    EXPECT_EQ(read.Value().format, 7u);
    EXPECT_EQ(read.Value().bytes, m_binary.bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File().parent_path()), {}), 1);

    // Writing again replaces the file.
    ASSERT_TRUE(ProgramBinaryFile::Write(File(), KEY, {9, {42}}).Ok());
    EXPECT_EQ(ProgramBinaryFile::Read(File(), KEY).Value().bytes, std::vector<std::uint8_t>{42});
}

TEST_F(ProgramBinaryFileTest, ADamagedFileFailsNamingItAndWhatIsWrong) {
    struct Case {
        const char* damage;
        std::function<void(std::vector<char>&)> apply;
        std::uint64_t key;
        const char* expected;
    };
    const Case cases[] = {
        {"header cut short", [](std::vector<char>& b) { b.resize(HEADER - 1); }, KEY, "is cut short (31 bytes)"},
        {"empty", [](std::vector<char>& b) { b.clear(); }, KEY, "is cut short (0 bytes)"},
        {"other magic", [](std::vector<char>& b) { b[0] = 'X'; }, KEY, "is not a program binary file"},
        {"other layout version", [](std::vector<char>& b) { b[4] = 2; }, KEY, "has layout version 2"},
        {"other shaders", [](std::vector<char>&) {}, KEY + 1, "was stored for other shaders"},
        {"bytes cut short", [](std::vector<char>& b) { b.pop_back(); }, KEY, "holds 7 bytes of a 8-byte binary"},
        {"bytes added", [](std::vector<char>& b) { b.push_back(0); }, KEY, "holds 9 bytes of a 8-byte binary"},
        {"a byte changed", [](std::vector<char>& b) { b[HEADER + 3] ^= 0x10; }, KEY, "fails its checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        ASSERT_TRUE(ProgramBinaryFile::Write(File(), KEY, m_binary).Ok());
        std::vector<char> bytes = Bytes();
        ASSERT_EQ(bytes.size(), HEADER + m_binary.bytes.size());
        c.apply(bytes);
        Rewrite(bytes);
        const auto read = ProgramBinaryFile::Read(File(), c.key);
        ASSERT_FALSE(read.Ok());
        EXPECT_NE(read.Error().find(File().string()), std::string::npos) << read.Error();
        EXPECT_NE(read.Error().find(c.expected), std::string::npos) << read.Error();
    }
}

TEST_F(ProgramBinaryFileTest, AMissingFileOrAFolderThatCannotBeMadeFailsNamingIt) {
    const auto missing = ProgramBinaryFile::Read(File(), KEY);
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("cannot read the stored program " + File().string()), std::string::npos);

    // A plain file where the folder should be.
    std::filesystem::create_directories(m_folder);
    std::ofstream(m_folder / "shaders") << "in the way";
    const auto written = ProgramBinaryFile::Write(File(), KEY, m_binary);
    ASSERT_FALSE(written.Ok());
    EXPECT_NE(written.Error().find("cannot make the folder " + (m_folder / "shaders").string()), std::string::npos)
        << written.Error();
}

TEST(ProgramBinaryFileHash, IsFnv1aAndContinuesFromTheHashGiven) {
    // The published FNV-1a 64 values.
    EXPECT_EQ(ProgramBinaryFile::Hash(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(ProgramBinaryFile::Hash("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(ProgramBinaryFile::Hash("foobar"), 0x85944171f73967e8ull);
    EXPECT_EQ(ProgramBinaryFile::Hash("bar", ProgramBinaryFile::Hash("foo")), ProgramBinaryFile::Hash("foobar"));
}

}  // namespace
}  // namespace program_binary_file_test
