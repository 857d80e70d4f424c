#include "tests/support/TracedRunTest.h"

#include <unistd.h>

#include <fstream>

#include "tests/support/RunCommand.h"

namespace vintrel::test {

namespace fs = std::filesystem;

void TracedRunTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '-';
    m_dir = fs::temp_directory_path() / ("vintrel-run-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
}

void TracedRunTest::TearDown() { fs::remove_all(m_dir); }

std::vector<nlohmann::json> TracedRunTest::Run(const std::string& args) {
    return RunIn(m_dir / ("data" + std::to_string(++m_runs)), args);
}

std::vector<nlohmann::json> TracedRunTest::RunIn(const fs::path& data, const std::string& args) {
    const fs::path trace = m_dir / "trace.jsonl";
    const auto result = RunCommand(std::string(VINTREL_BINARY) + " --headless --assets " VINTREL_ASSETS + " --data-dir " +
                                   data.string() + " --trace " + trace.string() + " " + args);
    EXPECT_EQ(result.status, 0) << result.out;
    std::vector<Json> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(Json::parse(line));
    return lines;
}

std::string TracedRunTest::Script(const std::string& text) {
    const fs::path file = m_dir / "input.txt";
    std::ofstream(file) << text;
    return file.string();
}

std::vector<nlohmann::json> TracedRunTest::Events(const std::vector<Json>& lines, const std::string& event) {
    std::vector<Json> found;
    for (const Json& line : lines)
        if (line["event"] == event) found.push_back(line);
    return found;
}

std::vector<nlohmann::json> TracedRunTest::Ads(const std::vector<Json>& lines, const std::string& format,
                                               const std::string& what) {
    std::vector<Json> found;
    for (const Json& line : Events(lines, "ad"))
        if (line["format"] == format && line["what"] == what) found.push_back(line);
    return found;
}

}  // namespace vintrel::test
