#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/game/TransfromMovHelper.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace Tamprig {

class PileEntity;

/// Checks the level assets ("Levels/LevelN") the way the game loads them: each is loaded
/// through the resources of a headless world and instantiated, then its name, piles, markers,
/// camera views and rig are checked against what the level run relies on. Its world is the
/// current one while the validator lives, so keep it out of a running game's frame.
class LevelValidator {
public:
    struct Problem {
        std::string level;  // resource path, e.g. "Levels/Level12"
        std::string problem;
    };

    struct Options {
        /// Icons of the HUD's pile strip: a level may have no more piles.
        std::size_t maxPiles = 12;
        /// The Perfect band must last at least this many frames at this rate at the pile's speed.
        float frameRate = 60;
        int minPerfectFrames = 2;
        /// Level ids that must exist (the game falls back to ids 25..49 for missing ones).
        std::vector<int> requiredIds;
    };

    static constexpr const char* LEVEL_FOLDER = "Levels";

    LevelValidator(std::filesystem::path assetsRoot, Options options);
    ~LevelValidator();
    LevelValidator(const LevelValidator&) = delete;
    LevelValidator& operator=(const LevelValidator&) = delete;

    /// Every level file in the assets' Levels folder, plus the required ids that are missing.
    std::vector<Problem> ValidateAll();
    /// The one level "Levels/Level{id}".
    std::vector<Problem> ValidateLevel(int id);

    /// The ids of the files named Level<decimal>.json in the Levels folder, ascending.
    std::vector<int> FindLevelIds() const;

    /// The number of pile icons of the strip in a scene file, if it has one.
    static std::optional<std::size_t> ReadStripSize(const std::filesystem::path& sceneFile);
    /// "Levels/Level3: no active pile".
    static std::string Describe(const Problem& p);
    /// Command entry: validates everything, prints one line per problem and a summary;
    /// returns 0 when every level passed, 1 otherwise.
    static int Run(const std::filesystem::path& assetsRoot, const Options& options, std::ostream& out);

private:
    void CheckLevel(const std::string& path, int id, engine::SceneObject& level, std::vector<Problem>& out) const;
    void CheckPile(const std::string& path, const engine::SceneObject& level, const PileEntity& pile,
                   std::vector<Problem>& out) const;
    /// The rules of the level types: a diamond level names its zone, oil piles name a zone
    /// with a surface, the sheep and the wolf share a parent and the wolf starts to the right;
    /// the finished view of a diamond or furniture level frames its picture (the diamond zone,
    /// or the level's child "Picture").
    void CheckLevelType(const std::string& path, const engine::SceneObject& level, std::vector<Problem>& out) const;
    /// Seen through the rig's camera from the view, the picture's sprites are whole on a
    /// portrait screen (and so on a landscape one) and fill at least half of its width or height.
    void CheckFinishedView(const std::string& path, const std::string& type, const engine::SceneObject& level,
                           const TransfromMovHelper::View& view, const engine::SceneObject& picture,
                           std::vector<Problem>& out) const;

    std::filesystem::path m_assetsRoot;
    Options m_options;
    std::unique_ptr<engine::World> m_world;
};

}  // namespace Tamprig
