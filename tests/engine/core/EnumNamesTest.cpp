#include "engine/core/EnumNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace enum_names_test {

// As the game's enumerations are: an Invalid of -1 and a Count the table leaves out.
enum class Judgement : int { Invalid = -1, Low = 0, High = 1, Count = 2 };

}  // namespace enum_names_test

template <>
struct engine::EnumNames<enum_names_test::Judgement> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<enum_names_test::Judgement, std::string_view>> Get() {
        using J = enum_names_test::Judgement;
        static constexpr std::pair<J, std::string_view> names[] = {{J::Low, "Low"}, {J::High, "High"}};
        return names;
    }
};

namespace enum_names_test {

TEST(EnumNames, NamedValuesGiveTheirNameOthersTheirNumber) {
    struct Case {
        Judgement value;
        std::optional<std::string_view> found;
        std::string written;
    };
    const Case cases[] = {
        {Judgement::Low, "Low", "Low"},
        {Judgement::High, "High", "High"},
        {Judgement::Invalid, std::nullopt, "-1"},
        {Judgement::Count, std::nullopt, "2"},
        {static_cast<Judgement>(40), std::nullopt, "40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(engine::FindEnumName(c.value), c.found);
        EXPECT_EQ(engine::EnumName(c.value), c.written);
    }
}

}  // namespace enum_names_test
