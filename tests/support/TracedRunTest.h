#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vintrel::test {

/// Headless runs of the shipped game, each with a fresh data folder in the test's own
/// directory, read back from their trace.
class TracedRunTest : public ::testing::Test {
protected:
    using Json = nlohmann::json;

    void SetUp() override;
    void TearDown() override;

    /// Runs with a fresh data folder and expects exit status 0; the trace's lines.
    std::vector<Json> Run(const std::string& args);
    /// Same, in the data folder `data` under the test's directory, kept between runs.
    std::vector<Json> RunIn(const std::filesystem::path& data, const std::string& args);
    /// An input script holding `text`; its path.
    std::string Script(const std::string& text);

    static std::vector<Json> Events(const std::vector<Json>& lines, const std::string& event);
    /// The advert network's `ad` events of one format and kind.
    static std::vector<Json> Ads(const std::vector<Json>& lines, const std::string& format, const std::string& what);
    static long long FrameOf(const Json& line) { return line["frame"].get<long long>(); }

    std::filesystem::path m_dir;
    int m_runs = 0;
};

}  // namespace vintrel::test
