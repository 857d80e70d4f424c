#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine::test {

// A fresh folder per test, removed afterwards. Unique per process: ctest runs tests in
// parallel processes.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vintrel-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        m_folder = pattern;
    }

    void TearDown() override {
        namespace fs = std::filesystem;
        std::error_code ec;
        std::error_code ignored;
        // Tests may leave read-only folders behind.
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (fs::recursive_directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(m_folder, ignored);
    }

    std::filesystem::path m_folder;
};

}  // namespace engine::test
