#include "engine/render/SortingLayers.h"

#include "engine/core/World.h"
#include "tests/engine/device/TempFolderTest.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sorting_layers_test {
namespace {

namespace fs = std::filesystem;
using engine::SortingLayers;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(SortingLayers, ReadFromTheProjectSettings) {
    vintrel::test::TestWorld world;
    const SortingLayers& layers = SortingLayers::Of(*world);
    EXPECT_THAT(layers.GetNames(), ElementsAre("Background", "Default", "Piles", "Foreground"));
    EXPECT_EQ(layers.GetDefaultIndex(), 1);
    EXPECT_EQ(layers.IndexOf("Piles"), 2);
    EXPECT_EQ(layers.IndexOf("Background"), 0);
    EXPECT_EQ(&SortingLayers::Of(*world), &layers) << "kept per world";
    EXPECT_THAT(world.LogLines(), IsEmpty());
}

TEST(SortingLayers, UnknownNamesAreReportedOnceAndSortAsDefault) {
    vintrel::test::TestWorld world;
    const SortingLayers& layers = SortingLayers::Of(*world);
    EXPECT_EQ(layers.IndexOf("Cloudz"), 1);
    EXPECT_EQ(layers.IndexOf("Cloudz"), 1);
    EXPECT_EQ(layers.IndexOf("default"), 1) << "names are case-sensitive";
    ASSERT_EQ(world.LogLines().size(), 2u);
    EXPECT_THAT(world.LogLines()[0], HasSubstr("\"Cloudz\""));
    EXPECT_THAT(world.LogLines()[0], HasSubstr("Background, Default, Piles, Foreground"));
    EXPECT_THAT(world.LogLines()[1], HasSubstr("\"default\""));
}

class SortingLayersFile : public engine::test::TempFolderTest {
protected:
    void Write(const std::string& text) {
        fs::create_directories(m_folder / "Settings");
        std::ofstream(m_folder / "Settings" / "SortingLayers.json", std::ios::binary) << text;
    }
};

TEST_F(SortingLayersFile, MissingFileGivesOnlyDefault) {
    vintrel::test::TestWorld world(m_folder.string());
    EXPECT_THAT(SortingLayers::Of(*world).GetNames(), ElementsAre("Default"));
    EXPECT_THAT(world.LogLines(), IsEmpty());
}

TEST_F(SortingLayersFile, BrokenFileIsReportedAndGivesOnlyDefault) {
    struct Case {
        std::string name;
        std::string text;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"not JSON", R"(["Default", )", "not valid JSON"},
        {"not an array", R"({"layers": ["Default"]})", "array of names"},
        {"a number for a name", R"(["Default", 3])", "[1]"},
        {"an empty name", R"(["", "Default"])", "[0]"},
        {"a name twice", R"(["Default", "Piles", "Piles"])", "\"Piles\" is listed twice"},
        {"no Default", R"(["Background", "Piles"])", "\"Default\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.text);
        vintrel::test::TestWorld world(m_folder.string());
        const SortingLayers& layers = SortingLayers::Of(*world);
        EXPECT_THAT(layers.GetNames(), ElementsAre("Default"));
        EXPECT_EQ(layers.IndexOf("Default"), 0);
        ASSERT_EQ(world.LogLines().size(), 1u);
        EXPECT_THAT(world.LogLines()[0], HasSubstr("SortingLayers.json"));
        EXPECT_THAT(world.LogLines()[0], HasSubstr(c.reason));
    }
}

}  // namespace
}  // namespace sorting_layers_test
