#include "engine/device/DataFolder.h"
#include "tests/engine/device/TempFolderTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempFolderTest;
using ::testing::HasSubstr;

constexpr const char* ENV_NAMES[] = {"XDG_DATA_HOME", "HOME"};

class DataFolderTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // A wrongly resolved relative path then lands in the temp folder.
        m_saved_cwd = fs::current_path();
        fs::current_path(m_folder);
        for (const char* name : ENV_NAMES) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }

    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            SetEnv(name.c_str(), value);
        }
        fs::current_path(m_saved_cwd);
        TempFolderTest::TearDown();
    }

    static void SetEnv(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    // Values starting with '/' are placed inside the test folder; others are used as they are.
    std::optional<std::string> Place(const char* value) const {
        if (value == nullptr) {
            return std::nullopt;
        }
        return value[0] == '/' ? (m_folder / (value + 1)).string() : std::string(value);
    }

private:
    fs::path m_saved_cwd;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(DataFolderTest, OverrideBeatsXdgBeatsHome) {
    const struct {
        const char* name;
        const char* override_dir;  // nullptr: none given
        const char* xdg;           // nullptr: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"override wins", "/override", "/xdg", "/home", "/override"},
        {"xdg next", nullptr, "/xdg", "/home", "/xdg/vintrel"},
        {"home last", nullptr, nullptr, "/home", "/home/.local/share/vintrel"},
        {"empty xdg is ignored", nullptr, "", "/home", "/home/.local/share/vintrel"},
        {"relative xdg is ignored", nullptr, "relative/xdg", "/home", "/home/.local/share/vintrel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetEnv("XDG_DATA_HOME", Place(c.xdg));
        SetEnv("HOME", Place(c.home));
        const std::optional<std::string> override_dir = Place(c.override_dir);

        const auto result = DataFolder::Resolve(override_dir ? std::optional<fs::path>(*override_dir) : std::nullopt);

        ASSERT_TRUE(result.Ok()) << result.Error();
        EXPECT_EQ(result.Value(), fs::path(*Place(c.expected)));
        EXPECT_TRUE(fs::is_directory(result.Value()));
    }
}

TEST_F(DataFolderTest, NowhereToGoIsAnError) {
    SetEnv("XDG_DATA_HOME", std::nullopt);
    SetEnv("HOME", std::nullopt);

    const auto result = DataFolder::Resolve(std::nullopt);

    ASSERT_FALSE(result.Ok());
    EXPECT_THAT(result.Error(), HasSubstr("HOME"));
}

TEST_F(DataFolderTest, UncreatableFolderIsAnError) {
    std::ofstream(m_folder / "file") << "not a folder";
    const fs::path wanted = m_folder / "file" / "data";

    const auto result = DataFolder::Resolve(wanted);

    ASSERT_FALSE(result.Ok());
    EXPECT_THAT(result.Error(), HasSubstr(wanted.string()));
}

TEST_F(DataFolderTest, EmptyOverrideIsAnError) {
    const auto result = DataFolder::Resolve(fs::path());
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Error(), "");
}

}  // namespace
}  // namespace engine
