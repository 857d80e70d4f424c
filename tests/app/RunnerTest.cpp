#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "tests/support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

using vintrel::CommandLine;
using vintrel::test::RunResult;

RunResult RunVintrel(const std::string& args) {
    return vintrel::test::RunCommand(std::string(VINTREL_BINARY) + " --assets " VINTREL_TEST_ASSETS " " + args);
}

std::vector<nlohmann::json> TraceLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        const std::string line = text.substr(pos, end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.front() == '{') lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("vintrel-runner-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name) << text;
        return (m_dir / name).string();
    }
    std::string DataDir() const { return "--data-dir " + (m_dir / "data").string(); }

    fs::path m_dir;
};

TEST_F(RunnerTest, HeadlessRunPrintsItsTraceFrameByFrame) {
    const std::string input = Write("taps.txt", "2 down 270 480\n5 up\n7 back\n");
    const RunResult run =
        RunVintrel("--headless --scene RunnerDemo --frames 10 --level 3 --trace - --input " + input + " " + DataDir());
    ASSERT_EQ(run.status, 0) << run.out;
    const auto lines = TraceLines(run.out);
    std::vector<std::string> events;
    for (const auto& line : lines)
        events.push_back(line["event"].get<std::string>() + "@" + std::to_string(line["frame"].get<int>()));
    EXPECT_EQ(events, (std::vector<std::string>{"prefs@0", "scene_load@0", "pointer_down@2", "pointer_up@5", "back@7"}));
    EXPECT_EQ(lines[0]["key"], "LAST_LEVEL");
    EXPECT_EQ(lines[0]["value"], 3);
    EXPECT_EQ(lines[1]["name"], "RunnerDemo");
    EXPECT_EQ(lines[2]["x"], 270);
    EXPECT_NEAR(lines[3]["time"].get<double>(), 6.0 / 60.0, 1e-6);
    EXPECT_TRUE(fs::exists(m_dir / "data" / "prefs.db"));
}

TEST_F(RunnerTest, BadUsageAndUnreadableInputExitWithStatusTwo) {
    const std::string bad_script = Write("bad.txt", "1 down 3 4\n2 hop\n");
    const std::string far_script = Write("far.txt", "9223372036854775807 tap PlayButton\n");
    struct Case {
        std::string args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"--headless --no-such-option", "--no-such-option"},
        {"--headless --frames -1", "--frames"},
        {"--headless --scene RunnerDemo --input /nonexistent/script.txt", "/nonexistent/script.txt"},
        {"--headless --scene RunnerDemo --input " + bad_script, bad_script + ":2: unknown event 'hop'"},
        {"--headless --scene NoSuchScene", "NoSuchScene"},
        {"--headless --scene RunnerDemo --trace /nonexistent/dir/trace.jsonl", "/nonexistent/dir/trace.jsonl"},
        {"--window 300by400", "--window"},
        {"--window 0x400", "--window"},
        {"--headless --window 300x400", "--window"},
        {"--headless --fullscreen", "--fullscreen"},
        {"--headless --scene RunnerDemo --input " + m_dir.string(), "is a folder"},
        {"--headless --scene RunnerDemo --input " + far_script, far_script + ":1: expected a frame number from 0 to 1000000000"},
        {"--headless --level 2147483647", "from 0 to 1000000"},
        {"--headless --level -5", "from 0 to 1000000"},
        {"--headless --autoplay good --levels 0-4294967297", "B <= 1000000"},
        {"--headless --seed -1", "from 0 to 18446744073709551615"},
        {"--headless --seed 100000000000000000000000", "from 0 to 18446744073709551615"},
        {"--headless --frames 100000000000000000000", "from 0 to 1000000000"},
        {"--window 300x99999", "--window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult run = RunVintrel(c.args + " " + DataDir());
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
}

TEST_F(RunnerTest, HelpAndVersionExitCleanly) {
    const RunResult help = RunVintrel("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"--headless",        "--frames",   "--dt",     "--input",          "--trace",           "--data-dir",
          "--assets",          "--scene",    "--level",  "--seed",           "--window",          "--fullscreen",
          "--screenshot",      "--autoplay", "--levels", "--crosspromo-url", "--validate-levels", "--stats",
          "--remote-delay",    "--ui-demo",  "--ads",    "--ad-latency",     "--ad-fill",         "--ad-report-order",
          "--ad-start-latency"})
        EXPECT_NE(help.out.find(std::string("\n  ") + option), std::string::npos) << option;
    // Whatever the help lists, the parser knows: no option is only described.
    std::istringstream lines(help.out);
    int listed = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("  --")) continue;
        const std::string name = line.substr(2, line.find_first_of(" ,", 2) - 2);
        ++listed;
        const auto parsed = CommandLine::Parse({"vintrel", name});
        EXPECT_EQ(parsed.error.find("not expected"), std::string::npos) << name << ": " << parsed.error;
    }
    EXPECT_GE(listed, 25);
    const RunResult version = RunVintrel("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("vintrel ", 0), 0u) << version.out;
}

TEST_F(RunnerTest, WindowSizeIsReadAsWidthByHeight) {
    const auto parsed = CommandLine::Parse({"vintrel", "--window", "720x1280", "--fullscreen"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_EQ(parsed.options->window_size, (std::pair{720, 1280}));
    EXPECT_TRUE(parsed.options->fullscreen);
    const auto defaults = CommandLine::Parse({"vintrel"});
    ASSERT_TRUE(defaults.options.has_value()) << defaults.error;
    EXPECT_EQ(defaults.options->window_size, (std::pair{540, 960}));
}

TEST_F(RunnerTest, HeadlessScreenshotIsAScreenSizedPng) {
    const fs::path shot = m_dir / "shot.png";
    const RunResult run = RunVintrel("--headless --scene RunnerDemo --frames 3 --screenshot " + shot.string() + " " + DataDir());
    ASSERT_EQ(run.status, 0) << run.out;
    std::ifstream in(shot, std::ios::binary);
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    ASSERT_TRUE(in) << "no PNG written";
    // The signature, then the IHDR chunk: width and height, big-endian.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.data()) + 1, 3), "PNG");
    auto be32 = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    EXPECT_EQ(be32(16), 540);
    EXPECT_EQ(be32(20), 960);

    const RunResult unwritable =
        RunVintrel("--headless --scene RunnerDemo --frames 1 --screenshot /nonexistent/dir/shot.png " + DataDir());
    EXPECT_NE(unwritable.status, 0);
    EXPECT_NE(unwritable.out.find("/nonexistent/dir/shot.png"), std::string::npos) << unwritable.out;
}

TEST_F(RunnerTest, ACorruptStoreIsSetAsideAndTheRunGoesOn) {
    fs::create_directories(m_dir / "data");
    Write("data/prefs.db", "this is not a database");
    const RunResult run = RunVintrel("--headless --scene RunnerDemo --frames 2 " + DataDir());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("prefs.db"), std::string::npos) << run.out;
    bool set_aside = false;
    for (const auto& entry : fs::directory_iterator(m_dir / "data"))
        set_aside = set_aside || entry.path().filename().string().find("prefs.db.corrupt-") == 0;
    EXPECT_TRUE(set_aside);
}

}  // namespace
