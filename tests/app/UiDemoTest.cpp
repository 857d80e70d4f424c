#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/UiDemo.h"
#include "tests/support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

using vintrel::test::RunCommand;
using vintrel::test::RunResult;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// The paths of the buttons clicked in a run's trace, in order.
std::vector<std::string> Clicks(const std::string& out) {
    std::vector<std::string> clicks;
    for (const std::string& line : Lines(out)) {
        if (line.empty() || line.front() != '{') continue;
        const auto event = nlohmann::json::parse(line);
        if (event["event"] == "ui_click") clicks.push_back(event["object"].get<std::string>());
    }
    return clicks;
}

/// Headless runs of the game binary on the shipped assets, each with a data folder of its own.
class UiDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("vintrel-uidemo-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    RunResult Vintrel(const std::string& args, const std::string& data = "data") const {
        return RunCommand(std::string(VINTREL_BINARY) + " --headless --data-dir " + (m_dir / data).string() + " " + args);
    }
    std::string Script(const std::string& text) const {
        const fs::path file = m_dir / "input.txt";
        std::ofstream(file) << text;
        return file.string();
    }

    fs::path m_dir;
};

TEST_F(UiDemoTest, ListNamesEveryPageOneALine) {
    const RunResult run = Vintrel("--ui-demo list");
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<std::string> expected;
    for (const auto& page : vintrel::UiDemo::Pages()) expected.emplace_back(page.name);
    EXPECT_EQ(Lines(run.out), expected);
}

TEST_F(UiDemoTest, AnUnknownOrMissingPageNameListsThePages) {
    for (const std::string args : {"--ui-demo Settings", "--ui-demo=", "--frames 3 --ui-demo"}) {
        SCOPED_TRACE(args);
        const RunResult run = Vintrel(args);
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_NE(run.out.find("--ui-demo"), std::string::npos) << run.out;
        for (const auto& page : vintrel::UiDemo::Pages())
            EXPECT_NE(run.out.find(std::string(page.name)), std::string::npos) << run.out;
    }
}

TEST_F(UiDemoTest, PlayedLevelsHaveNoSceneToOpenAPageOver) {
    const RunResult run = Vintrel("--ui-demo TextPopup --autoplay perfect --levels 1-2");
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find("--levels"), std::string::npos) << run.out;
}

TEST_F(UiDemoTest, ASceneWithoutAUiRootIsAClearFailure) {
    const RunResult run = Vintrel("--assets " VINTREL_TEST_ASSETS " --scene RunnerDemo --frames 5 --ui-demo TextPopup");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("no UI root"), std::string::npos) << run.out;
}

TEST_F(UiDemoTest, TheRatingPromptOpensOnlyWhereItWasNeverShown) {
    ASSERT_EQ(Vintrel("--ui-demo RatePopup --frames 5", "shared").status, 0);
    const RunResult second = Vintrel("--ui-demo RatePopup --frames 5", "shared");
    EXPECT_EQ(second.status, 1) << second.out;
    EXPECT_NE(second.out.find("--data-dir"), std::string::npos) << second.out;
}

/// A page opened over the in-game scene: its button, tapped by name, is on screen and answers.
struct DemoCase {
    const char* page;
    const char* button;
    const char* path;  // the button's object under the UI root
};
void PrintTo(const DemoCase& c, std::ostream* out) { *out << c.page; }

class UiDemoPageTest : public UiDemoTest, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(UiDemoPageTest, OpensThePageOverTheInGameScene) {
    const DemoCase& c = GetParam();
    const RunResult run = Vintrel(std::string("--ui-demo ") + c.page + " --frames 60 --trace - --input " +
                                  Script(std::string("30 tap ") + c.button + "\n"));
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Clicks(run.out), std::vector<std::string>{std::string("UIRoot/") + c.path}) << run.out;

    // A second tap finds no such button on screen any more: the first one closed the page.
    const RunResult again = Vintrel(std::string("--ui-demo ") + c.page + " --frames 120 --input " +
                                        Script(std::string("30 tap ") + c.button + "\n100 tap " + c.button + "\n"),
                                    "again");
    EXPECT_EQ(again.status, 3) << again.out;
    EXPECT_NE(again.out.find(c.button), std::string::npos) << again.out;
}

INSTANTIATE_TEST_SUITE_P(Pages, UiDemoPageTest,
                         ::testing::Values(DemoCase{"MessageBox", "TertiaryButton", "MessageBox/Panel/TertiaryButton"},
                                           DemoCase{"RatePopup", "YesButton", "RatePopup/LikeBar/YesButton"},
                                           DemoCase{"RatePopupRate", "RateButton", "RatePopup/RateBar/RateButton"},
                                           DemoCase{"RateMenu", "MainMenuButton", "RateMenu/Panel/MainMenuButton"},
                                           DemoCase{"TextPopup", "GotItButton", "TextPopup/Panel/GotItButton"}),
                         [](const ::testing::TestParamInfo<DemoCase>& info) { return std::string(info.param.page); });

}  // namespace
