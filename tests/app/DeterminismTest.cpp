#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TracedRunTest.h"

namespace {

/// A whole headless run is a function of its seed and its input.
class DeterminismTest : public vintrel::test::TracedRunTest {
protected:
    /// The trace of a bot run with `seed`, one string a line. Encrypted save records are
    /// written with a fresh random vector each time, as they must be; only their value is left
    /// out.
    std::vector<std::string> Trace(int seed) {
        std::vector<std::string> lines;
        for (Json line : Run("--levels 3-6 --autoplay random --seed " + std::to_string(seed))) {
            if (line["event"] == "prefs" && line["key"].get<std::string>().starts_with("vask_savedata")) line.erase("value");
            lines.push_back(line.dump());
        }
        return lines;
    }
};

TEST_F(DeterminismTest, OneSeedGivesOneTraceAndAnotherSeedAnother) {
    const auto first = Trace(7);
    ASSERT_GT(first.size(), 200u);
    EXPECT_EQ(Trace(7), first);
    EXPECT_NE(Trace(8), first);
}

}  // namespace
