#include "src/app/FadeOutScreen.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/scenes/SceneManager.h"

VINTREL_COMPONENT(FadeOutScreen)

namespace {

// A held-back load reports this once its scene is ready.
constexpr float LOAD_READY = 0.9f;
constexpr float BLACK = 0.999f;
constexpr float CLEAR = 0.001f;
// Below this nothing is worth drawing.
constexpr float INVISIBLE = 0.00001f;

}  // namespace

void FadeOutScreen::OnCreate() {
    LoadTexture();
    m_fAlpha = 0.0f;
    m_nFadeDir = -1;
}

void FadeOutScreen::LoadTexture() {
    if (!m_fadeOutTexture) m_fadeOutTexture = engine::Resources::Of(GetWorld()).LoadTexture(FADE_TEXTURE).ValueOr(nullptr);
}

float FadeOutScreen::BeginFade(int direction, float fSpeedFactor) {
    m_nFadeDir = direction;
    m_fSpeedFactor = fSpeedFactor;
    return 1.0f / (m_fFadeSpeed * fSpeedFactor);
}

float FadeOutScreen::LoadScene(const std::string& sScene, float speed) {
    if (sScene.empty()) {
        m_async.reset();
        return 0.0f;
    }
    m_async = engine::SceneManager::Of(GetWorld()).LoadSceneAsync(sScene, engine::SceneManager::Mode::Single);
    m_async->SetAllowSceneActivation(false);
    m_nFadeDir = -1;
    m_fSpeedFactor = speed;
    return 1.0f / m_fFadeSpeed;
}

void FadeOutScreen::LoadSceneAsync(const std::string& sScene, float speed) {
    m_async.reset();
    if (sScene.empty()) return;
    m_sceneToLoad = sScene;
    m_nFadeDir = 1;
    m_fSpeedFactor = speed;
}

bool FadeOutScreen::IsFinished(int nDir) const { return nDir == -1 ? m_fAlpha <= CLEAR : m_fAlpha >= BLACK; }

void FadeOutScreen::OnUpdate() {
    if (m_async && !m_async->IsDone() && m_async->Progress() >= LOAD_READY && !m_async->AllowSceneActivation()) {
        if (m_nFadeDir != 1) {
            m_nFadeDir = 1;
            m_fSpeedFactor = 1.0f;
        }
        if (m_fAlpha >= BLACK) m_async->SetAllowSceneActivation(true);
    }
    if (!m_sceneToLoad.empty() && m_nFadeDir == 1 && m_fAlpha >= BLACK) {
        m_async = engine::SceneManager::Of(GetWorld()).LoadSceneAsync(m_sceneToLoad, engine::SceneManager::Mode::Single);
        m_async->SetAllowSceneActivation(false);
        m_sceneToLoad.clear();
    }
}

void FadeOutScreen::OnImmediateDraw() {
    if (!bInitializedData()) {
        LoadTexture();
        bInitializedData() = true;
    }
    engine::World& world = GetWorld();
    m_fAlpha += m_fFadeSpeed * static_cast<float>(m_nFadeDir) * world.GetTime().DeltaTime() * m_fSpeedFactor;
    if (m_fAlpha < 0.0f) {
        m_fAlpha = 0.0f;
        return;
    }
    m_fAlpha = std::min(m_fAlpha, 1.0f);
    if (m_fAlpha <= INVISIBLE || !m_fadeOutTexture) return;
    // The pass draws in call order; m_fDrawDept only says this should come last.
    engine::Renderer::Of(world).DrawScreenTexture(*m_fadeOutTexture, {1.0f, 1.0f, 1.0f, m_fAlpha});
}
