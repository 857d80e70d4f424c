#include "tools/levels/LevelValidator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Tamprig::LevelValidator;
using Problems = std::vector<LevelValidator::Problem>;

std::string Joined(const Problems& problems) {
    std::string out;
    for (const auto& p : problems) out += LevelValidator::Describe(p) + "\n";
    return out;
}

LevelValidator::Options SmallStrip() {
    LevelValidator::Options options;
    options.maxPiles = 3;
    return options;
}

// Each fixture under tests/assets/Levels breaks one thing of the sound Level900.
TEST(LevelValidator, NamesTheLevelAndTheReasonForEachBreakage) {
    LevelValidator validator(VINTREL_TEST_ASSETS, SmallStrip());
    EXPECT_TRUE(validator.ValidateLevel(900).empty()) << Joined(validator.ValidateLevel(900));
    EXPECT_TRUE(validator.ValidateLevel(926).empty()) << "a sound sheep level\n" << Joined(validator.ValidateLevel(926));
    EXPECT_TRUE(validator.ValidateLevel(928).empty()) << "a finished view that frames its picture\n"
                                                      << Joined(validator.ValidateLevel(928));

    struct Case {
        int id;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {901, "asset name is \"Level91\", expected \"Level901\""},
        {902, "no active pile"},
        {903,
         "pile Swapped: marker heights must rise from above ground, 0 < fail < good < great < perfect; they are "
         "fail 0.500, good 0.300"},
        {904, "pile Still: camera view speed factor is 0, it must be above 0"},
        {905, "no camera rig"},
        {906, "does not load: "},
        {907, "4 piles, more than the 3 icons of the pile strip"},
        {908, "pile Narrow: Perfect band is 0.0600 deep, under 2 frames at 60 fps at its speed of 2.700 per second"},
        {909, "the root object carries no Tamprig::LevelEntity"},
        {910, "pile Unset: m_greatMarker is not set"},
        {911, "pile Loose: m_perfectMarker does not ride on m_holder"},
        {912, "pile Sunk: marker heights must rise from above ground"},
        {913, "does not load: "},
        {914, "a second transform: the object already has a engine::RectTransform"},
        {915, "pile PileA: sinks at -"},
        {916, "[1]: number 1e+300 is out of range"},
        {917, "pile Thin: Great band is 0.0200 deep, less than one frame at 60 fps"},
        {923, "sheep level: the sheep and the wolf must share a parent"},
        {924, "sheep level: the wolf (x -1.00) must start to the sheep's right (x 0.00)"},
        {925, "diamond level: m_diamondZone names no DiamondZone"},
        {927, "oil pile OilPile: its OilZone has no m_water"},
        {929,
         "furniture level: m_finishedView shows only part of its picture on a portrait screen (it spans x -0.12..1.12, "
         "y 0.24..0.76 of the screen)"},
        {930, "furniture level: m_finishedView shows its picture on 21 % of a portrait screen, under 50 %: it stands too far"},
        {931, "furniture level: no Picture object for its finished view to frame"},
        {932, "diamond level: m_finishedView does not look at its picture"},
        {999, "missing"},
    };
    for (const Case& c : cases) {
        const Problems problems = validator.ValidateLevel(c.id);
        const std::string level = "Levels/Level" + std::to_string(c.id);
        ASSERT_EQ(problems.size(), 1u) << level << "\n" << Joined(problems);
        EXPECT_EQ(problems[0].level, level);
        EXPECT_NE(problems[0].problem.find(c.expected), std::string::npos) << Joined(problems);
    }
    // The loader's own message says what did not resolve.
    EXPECT_NE(validator.ValidateLevel(906)[0].problem.find("NoSuchObject"), std::string::npos);
    EXPECT_NE(validator.ValidateLevel(913)[0].problem.find("out of range"), std::string::npos);
}

TEST(LevelValidator, ThePerfectBandRuleFollowsTheFrameRateAndFrameCount) {
    struct Case {
        float fps;
        int frames;
        bool passes;
    };
    // Level908's band is 0.06 deep at 2.7 units per second: 0.045 per frame at 60 fps.
    for (const Case c : {Case{60, 2, false}, Case{60, 1, true}, Case{120, 2, true}, Case{30, 1, false}}) {
        LevelValidator::Options options;
        options.frameRate = c.fps;
        options.minPerfectFrames = c.frames;
        LevelValidator validator(VINTREL_TEST_ASSETS, options);
        EXPECT_EQ(validator.ValidateLevel(908).empty(), c.passes) << c.fps << " fps, " << c.frames << " frames";
    }
}

TEST(LevelValidator, ValidateAllCoversEveryLevelFileAndTheRequiredIds) {
    LevelValidator::Options options = SmallStrip();
    options.requiredIds = {900, 950};
    LevelValidator validator(VINTREL_TEST_ASSETS, options);
    const std::vector<int> ids = validator.FindLevelIds();
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    for (const int id : {900, 906, 912}) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;

    const std::string all = Joined(validator.ValidateAll());
    EXPECT_NE(all.find("Levels/LevelBonus: file name is not \"Level\" followed by a decimal id"), std::string::npos) << all;
    EXPECT_NE(all.find("Levels/Level950: missing"), std::string::npos) << all;
    for (const int id : {901, 905, 908, 912})
        EXPECT_NE(all.find("Levels/Level" + std::to_string(id) + ": "), std::string::npos) << id;
    // No replacement level exists in this folder: every missing id would have nothing to play.
    EXPECT_NE(all.find("Levels/Level30: missing, and it is the replacement of every missing level"), std::string::npos) << all;
    EXPECT_EQ(all.find("Levels/Level900:"), std::string::npos) << all;

    std::ostringstream out;
    EXPECT_EQ(LevelValidator::Run(VINTREL_TEST_ASSETS, options, out), 1);
    EXPECT_NE(out.str().find("Levels/Level903: pile Swapped"), std::string::npos);
}

TEST(LevelValidator, StripSizeIsTheNumberOfPileIconsInTheScene) {
    EXPECT_EQ(LevelValidator::ReadStripSize(std::string(VINTREL_TEST_ASSETS) + "/Levels/Level900.json"), std::nullopt);
    EXPECT_EQ(LevelValidator::ReadStripSize(std::string(VINTREL_TEST_ASSETS) + "/Levels/NoSuchScene.json"), std::nullopt);
    const auto shipped = LevelValidator::ReadStripSize(std::string(VINTREL_ASSETS) + "/Scenes/IngameScene.json");
    ASSERT_TRUE(shipped.has_value());
    EXPECT_GT(*shipped, 0u);
}

// The generator's levels, beside the shipped prefabs and tutorial, pass the validator.
TEST(LevelValidator, GeneratedLevelsPass) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(VINTREL_ASSETS);
    if (!fs::exists(assets / "Levels/Level0.json")) GTEST_SKIP() << "no tutorial level to start from";
    const fs::path root = fs::temp_directory_path() / ("vintrel-levels-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Levels");
    // Everything the levels reference, shared; only the levels are new.
    for (const char* shared : {"Prefabs", "Textures", "Settings", "Sounds"})
        if (fs::exists(assets / shared)) fs::create_directory_symlink(assets / shared, root / shared);
    fs::copy_file(assets / "Levels/Level0.json", root / "Levels/Level0.json");

    const std::string command = "python3 \"" + (assets.parent_path() / "tools/levels/generate_levels.py").string() +
                                "\" --seed 11 --out \"" + (root / "Levels").string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    LevelValidator::Options options;
    for (int id = 0; id < 50; ++id) options.requiredIds.push_back(id);
    if (auto strip = LevelValidator::ReadStripSize(assets / "Scenes/IngameScene.json")) options.maxPiles = *strip;
    LevelValidator validator(root, options);
    const Problems problems = validator.ValidateAll();
    fs::remove_all(root);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

}  // namespace
