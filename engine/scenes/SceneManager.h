#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/scenes/AsyncOperation.h"

namespace engine {

class SceneObject;
class World;

/// Scenes by name, from "Scenes/<name>" scene files.
///
/// - LoadScene between frames switches at once; inside a frame the switch happens at the
///   end of that frame (after deferred destruction), so the rest of the frame runs on.
/// - Single mode destroys every object of the loaded scenes except those kept across
///   loads; additive mode adds the scene and keeps the active one.
/// - A scene that is missing or broken is reported and nothing changes.
class SceneManager {
public:
    enum class Mode { Single, Additive };

    explicit SceneManager(World& world);
    ~SceneManager();

    /// The world's scene loader.
    static SceneManager& Of(const World& world);

    /// False when the scene is missing or broken (reported through the log).
    bool LoadScene(std::string_view name, Mode mode = Mode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, Mode mode = Mode::Single);
    /// Loads the active scene again in place of all scenes.
    bool ReloadActiveScene();
    bool Exists(std::string_view name) const;

    /// Called by the world at the end of every frame.
    void EndOfFrame();

private:
    using Roots = std::vector<std::unique_ptr<SceneObject>>;

    /// The scene's templates (built once and kept, never null), or why they cannot be built.
    Result<const Roots*> Prepare(std::string_view name);
    void Activate(const std::string& name, bool additive);

    World& m_world;
    std::map<std::string, Roots, std::less<>> m_templates;
    std::vector<std::shared_ptr<AsyncOperation>> m_operations;
    std::vector<std::pair<std::string, bool>> m_pendingSwitches;  // name, additive
};

}  // namespace engine
