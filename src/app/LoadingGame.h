#pragma once

#include <memory>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/scenes/AsyncOperation.h"

/// Loads the in-game scene in place of everything from its first frame, and lets it in as soon
/// as its data has been read.
///
/// - A held-back load of the in-game scene that is already running (the logo scene starts one
///   through the fader, so the scene is read while the logo shows) is taken over instead of
///   starting a second one; letting it in does not wait for the fader to turn black.
/// - The switch also waits, at most MAX_ADVERT_WAIT seconds from the first frame, for the
///   advert network to report itself ready, so the first level finds its banner to show.
class LoadingGame : public engine::Component {
public:
    static constexpr const char* INGAME_SCENE = "IngameScene";
    static constexpr const char* LOADING_SCENE = "LoadingScene";
    /// Activation is allowed from this progress on (a held-back load stops at 0.9).
    static constexpr float ACTIVATE_AT = 0.85f;
    /// Seconds the switch waits at most for the advert network (a stalled one must not hold
    /// the game back).
    static constexpr float MAX_ADVERT_WAIT = 1.0f;

    /// Whether the in-game scene has been let in during this run.
    static bool& IsGameLoaded();
    /// Unless the game is loaded, loads the loading scene in place of everything; true then.
    static bool CheckLoadGame();

    /// Set in scenes; not read.
    std::string m_nextScene;
    /// The in-game scene's load, shown by the loading bar.
    std::shared_ptr<engine::AsyncOperation> m_async;
    /// Seconds since the first frame.
    float m_fTimer = 0.0f;
    /// Not read.
    static constexpr float m_fLoadingTime = 1.25f;
    VINTREL_FIELDS(LoadingGame, m_nextScene)

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    /// The running, held-back load of the in-game scene, or none.
    std::shared_ptr<engine::AsyncOperation> RunningLoad() const;
    /// Asks the advert network, if there is one and it is not ready yet, to say when it is.
    void WaitForAdverts();
    bool AdvertsReadyOrLate() const { return m_advertsReady || m_fTimer >= MAX_ADVERT_WAIT; }

    bool m_advertsReady = true;
};
