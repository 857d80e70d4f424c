#pragma once

#include <memory>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/scenes/AsyncOperation.h"
#include "src/app/Singleton.h"

/// A full-screen black texture drawn over everything in the immediate-mode pass, faded in
/// and out, that covers scene switches: a switch it runs waits until the screen is black.
///
/// - m_fAlpha: 0 clear .. 1 black; m_nFadeDir: -1 towards clear, 1 towards black.
/// - Each immediate-mode pass advances the fade by m_fFadeSpeed * m_fSpeedFactor per second.
/// - A fader that survives a switch stays black until BeginFade(-1, ...) or Reset.
class FadeOutScreen : public Vask::Singleton<FadeOutScreen> {
public:
    static constexpr const char* FADE_TEXTURE = "Textures/black_bg";

    engine::TexturePtr m_fadeOutTexture;
    /// Fade per second at speed factor 1 (2: half a second from clear to black).
    float m_fFadeSpeed = 2.0f;
    float m_fSpeedFactor = 1.0f;
    /// Immediate-mode depth: in front of every other immediate drawing.
    int m_fDrawDept = -1000;
    float m_fAlpha = 1.0f;
    int m_nFadeDir = -1;
    /// The switch in progress, held back until the screen is black.
    std::shared_ptr<engine::AsyncOperation> m_async;
    /// A scene to load once the screen has turned black.
    std::string m_sceneToLoad;
    VINTREL_FIELDS(FadeOutScreen, m_fadeOutTexture, m_fFadeSpeed)

    /// Sets direction and speed factor; the fade's duration in seconds.
    float BeginFade(int direction, float fSpeedFactor);
    /// Loads `sScene` in place of everything, switching once the load is ready and the screen
    /// black; 1 / m_fFadeSpeed, or 0 (and nothing started) for an empty name.
    float LoadScene(const std::string& sScene, float speed);
    /// Turns the screen black first, then starts loading `sScene` in place of everything.
    void LoadSceneAsync(const std::string& sScene, float speed);
    void Reset(float fAlpla) { m_fAlpha = fAlpla; }
    bool IsDir(int nDir) const { return nDir == m_nFadeDir; }
    /// For -1: clear; otherwise black.
    bool IsFinished(int nDir) const;
    /// Loads the texture when none is set; a texture that cannot be loaded draws nothing.
    void LoadTexture();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnImmediateDraw() override;
};
