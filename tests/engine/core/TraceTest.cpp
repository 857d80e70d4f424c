#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Trace.h"

namespace {

TEST(Trace, FieldsJoinTheLineButNeverReplaceItsOwnKeys) {
    engine::Trace trace;
    trace.OpenMemory();
    trace.Event(3, 0.05, "release", {{"pile", 2}, {"result", "Good"}});
    ASSERT_EQ(trace.Lines().size(), 1u);
    EXPECT_EQ(trace.Lines()[0],
              (nlohmann::json{{"frame", 3}, {"time", 0.05}, {"event", "release"}, {"pile", 2}, {"result", "Good"}}));
    for (const char* reserved : {"event", "frame", "time"})
        EXPECT_THROW(trace.Event(4, 0.1, "rewarded", {{reserved, "show"}}), std::logic_error) << reserved;
    EXPECT_EQ(trace.Lines().size(), 1u);
}

}  // namespace
