#include "src/crosspromo/VaskStreamVideo.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Vask {

engine::VideoPlayer& VaskStreamVideo::LazySetup() {
    if (engine::VideoPlayer* player = m_videoPlayer.Get()) return *player;
    engine::VideoPlayer* player = GetComponent<engine::VideoPlayer>();
    if (!player) player = &GetObject().AddComponent<engine::VideoPlayer>();
    player->m_playOnAwake = false;
    player->SetLooping(false);
    m_videoPlayer = player;
    return *player;
}

void VaskStreamVideo::PlayVideo(engine::VideoClipPtr clip, bool loop) {
    engine::VideoPlayer& player = LazySetup();
    m_videoToPlay = std::move(clip);
    m_videoToPlayPath.clear();
    player.SetClip(m_videoToPlay);
    player.SetLooping(loop);
    m_isPaused = false;
    StopAllRoutines();
    StartRoutine(PlayVideoRoutine());
}

void VaskStreamVideo::PlayVideo(const std::string& path, bool loop) {
    engine::VideoPlayer& player = LazySetup();
    m_videoToPlay.reset();
    player.SetClip(nullptr);
    m_videoToPlayPath = path;
    player.SetUrl(path);
    player.SetLooping(loop);
    m_isPaused = false;
    StopAllRoutines();
    StartRoutine(PlayVideoRoutine());
}

void VaskStreamVideo::SetVideoSource(const std::string& url) {
    LazySetup().SetUrl(url);
    m_videoToPlayPath = url;
}

void VaskStreamVideo::PlayPause() {
    if (m_firstRun) {
        StartRoutine(PlayVideoRoutine());
        return;
    }
    engine::VideoPlayer& player = LazySetup();
    if (m_isPaused) player.Play();
    else player.Pause();
    m_isPaused = !m_isPaused;
}

engine::Routine VaskStreamVideo::PlayVideoRoutine() {
    engine::VideoPlayer& player = LazySetup();
    const engine::Ref<engine::VideoPlayer> alive = &player;
    m_firstRun = false;
    // The clip when one is remembered, else the path.
    player.SetClip(m_videoToPlay);
    player.SetUrl(m_videoToPlayPath);
    engine::Log& log = GetWorld().GetLog();
    log.Info("Video path " + m_videoToPlayPath);
    player.Prepare();
    // A file that can't be prepared keeps this waiting; the image stays without a
    // picture.
    while (!alive || !alive->IsPrepared()) co_await engine::NextFrame{};
    log.Info("Done Preparing Video");
    if (engine::RawImage* image = m_frameImage.Get()) image->SetTexture(player.GetTexture());
    player.SetLooping(true);
    player.Play();
    log.Info("Playing Video");
    while (alive && alive->IsPlaying()) co_await engine::NextFrame{};
    log.Info("Done Playing Video");
}

}  // namespace Vask

VINTREL_COMPONENT(Vask::VaskStreamVideo)
