#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "tests/support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

// Windowed runs go through Xvfb and Mesa's software renderer: slow, but bounded. In the sanitizer
// build their leak check is off: Mesa's driver keeps its data for the process and is unloaded
// before the check, so its leaks name no library a suppression could match.
constexpr const char* TIMEOUT = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" timeout 300 ";
constexpr const char* XVFB = "xvfb-run -a -s \"-screen 0 540x960x24\" ";

using vintrel::test::RunCommand;
using vintrel::test::RunResult;

bool HaveXvfb() { return RunCommand("command -v xvfb-run").status == 0; }

class WindowedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HaveXvfb())
            << "xvfb-run is needed for the windowed tests (Debian packages xvfb and xauth, see scripts/packages.txt)";
        m_dir = fs::temp_directory_path() / ("vintrel-windowed-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Vintrel(const std::string& args) const {
        return std::string(VINTREL_BINARY) + " --data-dir " + (m_dir / "data").string() + " " + args;
    }

    fs::path m_dir;
};

// Pixels of the picture whose colour passes `match`, inside the rectangle from (x0, y0) to
// (x1, y1), in image rows from the top.
template <class Match>
int CountPixels(const stbi_uc* rgb, int width, int x0, int y0, int x1, int y1, Match match) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const stbi_uc* p = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
            if (match(p[0], p[1], p[2])) ++n;
        }
    return n;
}

TEST_F(WindowedTest, PlayedLevelIsDrawnIntoTheScreenshot) {
    // A level past the tutorial: the tutorial hides the pile strip and is over within 240 frames.
    const fs::path shot = m_dir / "shot.png";
    const RunResult run = RunCommand(TIMEOUT + std::string(XVFB) +
                                     Vintrel("--level 7 --frames 240 --autoplay perfect --screenshot " + shot.string()));
    ASSERT_EQ(run.status, 0) << run.out;

    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "not a readable PNG: " << shot;
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);

    // Sky, ground, piles, machine and HUD: many colours, none of them filling the picture.
    std::unordered_map<std::uint32_t, int> counts;
    const int total = width * height;
    for (int i = 0; i < total; ++i) {
        const stbi_uc* p = pixels + static_cast<std::size_t>(i) * 3;
        ++counts[(std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]];
    }
    int largest = 0;
    for (const auto& [colour, count] : counts) largest = std::max(largest, count);
    EXPECT_GE(counts.size(), 16u) << "too few colours for a drawn scene";
    EXPECT_LT(largest, total * 3 / 4) << "one colour covers most of the picture";

    // The caption's white level number over the sky at the top centre.
    const auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
    EXPECT_GT(CountPixels(pixels, width, 200, 40, 340, 140, white), 150) << "no level caption";
    // The pile strip's dark silhouettes of the piles still to drive, below the caption.
    const auto dark = [](int r, int g, int b) { return r + g + b < 90; };
    EXPECT_GT(CountPixels(pixels, width, 40, 190, 500, 290, dark), 1000) << "no pile strip";
    // The yellow machine sits on the pile the camera centres.
    const auto yellow = [](int r, int g, int b) { return r > 200 && g > 150 && b < 90; };
    EXPECT_GT(CountPixels(pixels, width, 170, 380, 370, 700, yellow), 2000) << "no machine on the centred pile";
    stbi_image_free(pixels);
}

// Failures a player can meet: one line naming what to do or what the driver offered, status 2.
struct FailureCase {
    const char* name;
    std::string command_prefix;
    std::string expected;
};

// Named in test listings by its case name rather than its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class WindowedFailureTest : public WindowedTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WindowedFailureTest, ExitsWithOneMessage) {
    const FailureCase& c = GetParam();
    const RunResult run = RunCommand(TIMEOUT + c.command_prefix + Vintrel("--frames 10"));
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Windowed, WindowedFailureTest,
    ::testing::Values(FailureCase{"NoDisplay", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ", "--headless"},
                      // Mesa told to offer no more than OpenGL 3.0.
                      FailureCase{"NoGl33", std::string(XVFB) + "env MESA_GL_VERSION_OVERRIDE=3.0 ", "offers OpenGL 3.0"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
