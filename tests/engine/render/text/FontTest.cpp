#include "engine/render/text/Font.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/text/FontLibrary.h"

namespace {

namespace fs = std::filesystem;
using engine::Font;
using ::testing::HasSubstr;

// A face is read from its mapped file: a file that is no face, or a real one cut short, fails by
// name (the rasteriser would read past the mapping); the whole face loads and draws.
TEST(Font, AFileThatIsNoWholeFaceIsRefusedByName) {
    const auto face = engine::FontLibrary::Locate("DejaVu Sans:bold");
    if (!face) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    std::ifstream in(*face, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 4096u);

    const fs::path folder = fs::temp_directory_path() / ("vintrel-font-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    struct Case {
        const char* name;
        std::string bytes;
        const char* expected;  // empty: loads
    };
    const Case cases[] = {
        {"empty", "", "not a TrueType font"},
        {"text", "not a font", "not a TrueType font"},
        {"directory only", bytes.substr(0, 2000), "cut short"},
        {"all but the last page", bytes.substr(0, bytes.size() - 4096), "cut short"},
        {"whole", bytes, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / (std::string(c.name) + ".ttf");
        std::ofstream(file, std::ios::binary) << c.bytes;
        const auto loaded = Font::Load(file);
        if (*c.expected) {
            ASSERT_FALSE(loaded.Ok());
            EXPECT_THAT(loaded.Error(), HasSubstr(file.string() + ": " + c.expected));
            continue;
        }
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        const int glyph = loaded.Value()->FindGlyph(U'A');
        ASSERT_NE(glyph, 0);
        const engine::GlyphRaster raster = loaded.Value()->Rasterize(glyph, 32);
        EXPECT_GT(raster.width, 0);
        EXPECT_GT(raster.height, 0);
    }
    EXPECT_FALSE(Font::Load(folder / "missing.ttf").Ok());
    fs::remove_all(folder);
}

}  // namespace
