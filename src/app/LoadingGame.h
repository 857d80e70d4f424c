#pragma once

#include <memory>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/scenes/AsyncOperation.h"

/// Loads the in-game scene in place of everything from its first frame, and lets it in as soon
/// as its data has been read.
class LoadingGame : public engine::Component {
public:
    static constexpr const char* INGAME_SCENE = "IngameScene";
    static constexpr const char* LOADING_SCENE = "LoadingScene";
    /// Activation is allowed from this progress on (a held-back load stops at 0.9).
    static constexpr float ACTIVATE_AT = 0.85f;

    /// Whether the in-game scene has been let in during this run.
    static bool& IsGameLoaded();
    /// Unless the game is loaded, loads the loading scene in place of everything; true then.
    static bool CheckLoadGame();

    /// Set in scenes; not read.
    std::string m_nextScene;
    std::shared_ptr<engine::AsyncOperation> m_async;
    /// Seconds since the first frame.
    float m_fTimer = 0.0f;
    /// Not read.
    static constexpr float m_fLoadingTime = 1.25f;
    VINTREL_FIELDS(LoadingGame, m_nextScene)

protected:
    void OnStart() override;
    void OnUpdate() override;
};
