#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

// Level 3 played perfectly is over, result screen and all, in about 600 headless frames.
constexpr const char* SHORT_LEVEL = "--autoplay perfect --level 3";

class FrameCountTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("vintrel-frames-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The frame count of the run's report line.
    long FramesRun(const std::string& args) const {
        const auto run =
            vintrel::test::RunCommand("VINTREL_REPORT=1 " + std::string(VINTREL_BINARY) +
                                      " --headless --assets " VINTREL_ASSETS " --data-dir " + m_dir.string() + " " + args);
        EXPECT_EQ(run.status, 0) << run.out;
        const auto at = run.out.find("report: frames=");
        if (at == std::string::npos) return -1;
        return std::stol(run.out.substr(at + std::string("report: frames=").size()));
    }

    fs::path m_dir;
};

TEST_F(FrameCountTest, FramesRunsExactlyThatManyEvenPastABotsResultScreen) {
    for (const long frames : {100L, 1200L})
        EXPECT_EQ(FramesRun(std::string(SHORT_LEVEL) + " --frames " + std::to_string(frames)), frames);
    const long own = FramesRun(SHORT_LEVEL);
    EXPECT_GT(own, 100) << "without --frames the bot ends the run itself";
    EXPECT_LT(own, 1200);
}

}  // namespace
