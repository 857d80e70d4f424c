#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/crosspromo/CatalogueName.h"

using Vask::CatalogueName;

namespace {

struct NameCase {
    std::string name;
    bool plain;
};

TEST(CatalogueName, RefusesWhatCouldLeaveTheCacheFolderOrIsNotAPlainName) {
    const std::vector<NameCase> cases = {
        {"abc", true},
        {"Ab-c_1.2 x", true},
        {std::string(CatalogueName::MAX_LENGTH, 'a'), true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"a..b", false},
        {"a/b", false},
        {"/abs", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"a\nb", false},
        {"a\x7f", false},
        {std::string(CatalogueName::MAX_LENGTH + 1, 'a'), false},
        {std::string(10 * 1024, 'x'), false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(CatalogueName::Shown(c.name));
        EXPECT_EQ(CatalogueName::Refusal(c.name).empty(), c.plain);
    }
}

TEST(CatalogueName, ShownNamesAreShortAndPrintable) {
    EXPECT_EQ(CatalogueName::Shown(std::string("a\0\n", 3)), "\"a\\x00\\x0A\"");
    const std::string shown = CatalogueName::Shown(std::string(10 * 1024, 'x'));
    EXPECT_EQ(shown, "\"" + std::string(CatalogueName::MAX_SHOWN, 'x') + "\"...");
}

}  // namespace
