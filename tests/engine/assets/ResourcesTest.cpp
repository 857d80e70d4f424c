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
        const auto text = resources.LoadText(path);
        const auto json = resources.LoadJson(path);
        const auto prefab = resources.LoadPrefab(path);
        ASSERT_FALSE(text.Ok());
        ASSERT_FALSE(json.Ok());
        ASSERT_FALSE(prefab.Ok());
        for (const std::string& error : {text.Error(), json.Error(), prefab.Error()}) EXPECT_THAT(error, HasSubstr(path));
    }
}

// A missing asset fails quietly, naming the file, so the caller decides; a broken one is
// reported once, however often it is asked for.
TEST_F(ResourcesResolve, MissingAssetsFailQuietlyAndBrokenOnesAreReportedOnce) {
    Write(m_assets / "Prefabs" / "Broken.json", R"({"name": )");
    vintrel::test::TestWorld world(m_assets.string());
    engine::Resources& resources = engine::Resources::Of(*world);

    const auto missing_prefab = resources.LoadPrefab("Prefabs/Gone");
    const auto missing_json = resources.LoadJson("Prefabs/Gone");
    const auto missing_text = resources.LoadText("Prefabs/Gone");
    ASSERT_FALSE(missing_prefab.Ok());
    ASSERT_FALSE(missing_json.Ok());
    ASSERT_FALSE(missing_text.Ok());
    const std::string gone = (m_assets / "Prefabs" / "Gone").string();
    EXPECT_THAT(missing_prefab.Error(), HasSubstr(gone + ".json"));
    EXPECT_THAT(missing_json.Error(), HasSubstr(gone + ".json"));
    EXPECT_THAT(missing_text.Error(), HasSubstr(gone + ".txt"));
    EXPECT_TRUE(world.LogLines().empty()) << world.LogLines().front();

    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto broken = resources.LoadPrefab("Prefabs/Broken");
        ASSERT_FALSE(broken.Ok());
        EXPECT_THAT(broken.Error(), HasSubstr("Broken.json"));
        ASSERT_EQ(world.LogLines().size(), 1u);
        EXPECT_EQ(world.LogLines()[0], broken.Error());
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
    const auto inside = resources.LoadPrefab("Prefabs/Inside");
    ASSERT_TRUE(inside.Ok()) << inside.Error();
    EXPECT_EQ(inside.Value()->GetName(), "Inside");
}

}  // namespace
}  // namespace resources_test
