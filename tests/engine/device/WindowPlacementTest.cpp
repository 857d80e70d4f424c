#include "engine/device/WindowPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace window_placement_test {
namespace {

using engine::WindowPlacement;

TEST(WindowPlacement, AFullScreenWindowOpensAtItsDisplaysSizeAndPlaceAWindowedOneAsAsked) {
    struct Case {
        const char* name;
        glm::ivec2 requested;
        bool fullscreen;
        glm::ivec2 origin, display;
        glm::ivec2 size, position;
        bool centred;
    };
    const std::vector<Case> cases = {
        {"portrait window", {540, 960}, false, {0, 0}, {1920, 1080}, {540, 960}, {0, 0}, true},
        {"landscape window", {960, 540}, false, {0, 0}, {540, 960}, {960, 540}, {0, 0}, true},
        {"full screen, landscape display", {540, 960}, true, {0, 0}, {1280, 720}, {1280, 720}, {0, 0}, false},
        {"full screen, second display", {540, 960}, true, {1920, 0}, {2560, 1440}, {2560, 1440}, {1920, 0}, false},
        {"full screen, unknown display", {540, 960}, true, {0, 0}, {0, 0}, {540, 960}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement p = WindowPlacement::For(c.requested, c.fullscreen, c.origin, c.display);
        EXPECT_EQ(p.size, c.size);
        EXPECT_EQ(p.centred, c.centred);
        if (!c.centred) {
            EXPECT_EQ(p.position, c.position);
        }
        EXPECT_EQ(p.fullscreen, c.fullscreen);
    }
}

}  // namespace
}  // namespace window_placement_test
