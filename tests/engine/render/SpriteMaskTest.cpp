#include "engine/render/SpriteMask.h"

#include "engine/core/World.h"
#include "engine/render/SortingLayers.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sprite_mask_test {
namespace {

// The test assets' layers: Background, Default, Piles, Foreground.
TEST(SpriteMaskRange, ActsAboveTheBackUpToTheFront) {
    struct Case {
        std::string name;
        bool custom;
        std::string backLayer;
        int backOrder;
        std::string frontLayer;
        int frontOrder;
        std::string layer;
        int order;
        bool inRange;
    };
    // A pile with id 3 draws its sprite at order 6; its mask spans (5, 7].
    const std::vector<Case> cases = {
        {"pile's own sprite", true, "Piles", 5, "Piles", 7, "Piles", 6, true},
        {"previous pile's sprite", true, "Piles", 5, "Piles", 7, "Piles", 4, false},
        {"next pile's sprite", true, "Piles", 5, "Piles", 7, "Piles", 8, false},
        {"at the back end", true, "Piles", 5, "Piles", 7, "Piles", 5, false},
        {"at the front end", true, "Piles", 5, "Piles", 7, "Piles", 7, true},
        {"same order, other layer", true, "Piles", 5, "Piles", 7, "Default", 6, false},
        {"between the layers", true, "Background", 5, "Foreground", -3, "Default", 1000, true},
        {"above the back in its layer", true, "Background", 5, "Foreground", -3, "Background", 6, true},
        {"below the back in its layer", true, "Background", 5, "Foreground", -3, "Background", 4, false},
        {"at the front in its layer", true, "Background", 5, "Foreground", -3, "Foreground", -3, true},
        {"above the front in its layer", true, "Background", 5, "Foreground", -3, "Foreground", -2, false},
        {"no custom range: far back", false, "Piles", 5, "Piles", 7, "Background", -1000, true},
        {"no custom range: far front", false, "Piles", 5, "Piles", 7, "Foreground", 1000, true},
    };
    vintrel::test::TestWorld world;
    auto& mask = world->CreateObject("Mask").AddComponent<engine::SpriteMask>();
    const engine::SortingLayers& layers = engine::SortingLayers::Of(*world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mask.SetCustomRangeActive(c.custom);
        mask.SetBackSortingLayerName(c.backLayer);
        mask.SetBackSortingOrder(c.backOrder);
        mask.SetFrontSortingLayerName(c.frontLayer);
        mask.SetFrontSortingOrder(c.frontOrder);
        EXPECT_EQ(mask.IsInRange(c.layer, c.order), c.inRange);
        EXPECT_EQ(mask.IsInRange(layers, {*layers.Find(c.layer), c.order}), c.inRange);
    }
    EXPECT_TRUE(world.LogLines().empty());
}

}  // namespace
}  // namespace sprite_mask_test
