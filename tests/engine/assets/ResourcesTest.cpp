#include "engine/assets/Resources.h"

#include "engine/core/World.h"
#include "tests/engine/device/TempFolderTest.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace resources_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The assets folder sits inside the temp folder, next to files a path must not reach.
class ResourcesResolve : public engine::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        m_assets = m_folder / "assets";
        fs::create_directories(m_assets / "Prefabs");
        Write(m_assets / "Prefabs" / "Inside.json", R"({"name": "Inside"})");
        Write(m_folder / "secret.json", R"({"name": "Secret"})");
        Write(m_folder / "secret.txt", "secret");
    }
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    fs::path m_assets;
};

TEST_F(ResourcesResolve, RefusesPathsThatLeaveTheAssetsFolder) {
    vintrel::test::TestWorld world(m_assets.string());
    engine::Resources& resources = engine::Resources::Of(*world);
    const std::vector<std::string> paths = {
        "../x",
        "/etc/passwd",
        "a/../../b",
        "../secret",
        "Prefabs/../../secret",
        "./../secret",
        "..",
        (m_folder / "secret").string(),  // absolute path of a real file
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(resources.Resolve(path, ".json"), std::nullopt);
        EXPECT_FALSE(resources.Exists(path));
        EXPECT_EQ(resources.LoadText(path), std::nullopt);
        std::string error;
        EXPECT_EQ(resources.LoadPrefab(path, &error), nullptr);
        EXPECT_THAT(error, HasSubstr(path));
    }
}

TEST_F(ResourcesResolve, ResolvesPathsInsideTheAssetsFolder) {
    vintrel::test::TestWorld world(m_assets.string());
    engine::Resources& resources = engine::Resources::Of(*world);
    struct Case {
        std::string path;
        fs::path file;
    };
    // Two dots inside a name are not a step up.
    const std::vector<Case> cases = {
        {"Prefabs/Inside", m_assets / "Prefabs" / "Inside.json"},
        {"Data/v1..2", m_assets / "Data" / "v1..2.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto file = resources.Resolve(c.path, ".json");
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(fs::path(*file).lexically_normal(), c.file.lexically_normal());
    }
    ASSERT_NE(resources.LoadPrefab("Prefabs/Inside"), nullptr);
    EXPECT_EQ(resources.LoadPrefab("Prefabs/Inside")->GetName(), "Inside");
}

}  // namespace
}  // namespace resources_test
