#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/TracedRunTest.h"

namespace {

using Json = nlohmann::json;

/// Starts of the shipped game over one data folder, read back from their traces.
class SaveStoreRunTest : public vintrel::test::TracedRunTest {
protected:
    std::vector<Json> Start() { return RunIn(m_dir / "data", "--scene IngameScene --frames 5"); }
    static std::vector<std::string> SaveWrites(const std::vector<Json>& lines) {
        std::vector<std::string> keys;
        for (const Json& line : lines)
            if (line["event"] == "prefs" && line["key"].get<std::string>().starts_with("vask_savedata"))
                keys.push_back(line["key"]);
        return keys;
    }
    static Json StorageLine(const std::vector<Json>& lines) {
        for (const Json& line : lines)
            if (line["event"] == "user_storage") return line;
        return Json();
    }
};

TEST_F(SaveStoreRunTest, TheNextStartReadsTheSavesAndCountsItself) {
    const std::vector<Json> first = Start();
    EXPECT_EQ(SaveWrites(first), (std::vector<std::string>{"vask_savedataSaveData", "vask_savedataLineLinksData"}));
    ASSERT_TRUE(StorageLine(first).is_object());
    EXPECT_EQ(StorageLine(first)["runApp"], 1);

    const std::vector<Json> second = Start();
    EXPECT_TRUE(SaveWrites(second).empty()) << "both records were read back";
    ASSERT_TRUE(StorageLine(second).is_object());
    EXPECT_EQ(StorageLine(second)["runApp"], 2);
}

}  // namespace
