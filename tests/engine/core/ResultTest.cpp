#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Result.h"

namespace {

using ::testing::HasSubstr;

engine::Result<int> Half(int n) {
    if (n % 2 != 0) return engine::Fail(std::to_string(n) + " is odd; pass an even number");
    return n / 2;
}

TEST(Result, HoldsEitherTheValueOrTheMessage) {
    const auto good = Half(8);
    ASSERT_TRUE(good.Ok());
    EXPECT_EQ(good.Value(), 4);
    EXPECT_EQ(good.ValueOr(-1), 4);

    const auto bad = Half(7);
    ASSERT_FALSE(bad.Ok());
    EXPECT_EQ(bad.Error(), "7 is odd; pass an even number");
    EXPECT_EQ(bad.ValueOr(-1), -1);
}

TEST(Result, AStringValueIsNotTakenForAMessage) {
    const engine::Result<std::string> content = std::string("file text");
    ASSERT_TRUE(content.Ok());
    EXPECT_EQ(content.Value(), "file text");
    const engine::Result<std::string> failed = engine::Fail("cannot read a.txt");
    ASSERT_FALSE(failed.Ok());
    EXPECT_EQ(failed.Error(), "cannot read a.txt");
}

TEST(Result, ReadingTheWrongSideIsAProgrammingError) {
    try {
        (void)Half(3).Value();
        ADD_FAILURE() << "Value() of a failure must throw";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("3 is odd")) << "the lost message travels with the mistake";
    }
    EXPECT_THROW((void)Half(2).Error(), std::logic_error);
    EXPECT_THROW((void)engine::Result<void>().Error(), std::logic_error);
}

TEST(Result, MovesAnOwnedValueOut) {
    engine::Result<std::unique_ptr<int>> made = std::make_unique<int>(5);
    std::unique_ptr<int> taken = std::move(made).Value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 5);

    engine::Result<std::unique_ptr<int>> failed = engine::Fail("no memory");
    EXPECT_EQ(std::move(failed).ValueOr(nullptr), nullptr);
}

TEST(Result, VoidAndAKindBesideTheMessage) {
    const engine::Result<void> done;
    EXPECT_TRUE(done.Ok());
    const engine::Result<void> refused = engine::Fail("disk full");
    ASSERT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Error(), "disk full");

    struct Problem {
        enum class Kind { Missing, Broken } kind;
        std::string message;
    };
    const engine::Result<int, Problem> broken = engine::Failure<Problem>{{Problem::Kind::Broken, "bad header"}};
    ASSERT_FALSE(broken.Ok());
    EXPECT_EQ(broken.Error().kind, Problem::Kind::Broken);
    EXPECT_EQ(broken.Error().message, "bad header");
}

}  // namespace
