#include "engine/video/VideoPlayer.h"

#include <optional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoWorker.h"

namespace engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string url) {
    if (url == m_url) return;
    Stop();
    m_url = std::move(url);
}

void VideoPlayer::SetClip(VideoClipPtr clip) {
    if (clip == m_clip) return;
    Stop();
    m_clip = std::move(clip);
}

void VideoPlayer::SetLooping(bool looping) {
    m_isLooping = looping;
    if (m_worker) m_worker->SetLooping(looping);
}

void VideoPlayer::Prepare() {
    if (m_worker) return;
    m_error.clear();
    m_clock = 0;
    m_pass = 0;
    m_framesShown = 0;
    m_lastTime = 0;
    m_lastInterval = 0;
    m_worker = std::make_unique<VideoWorker>(m_clip ? m_clip->GetFile().string() : m_url, m_isLooping);
}

void VideoPlayer::Play() {
    // A clip that failed stays failed until another file (or a Stop) asks again.
    if (!m_error.empty() && m_worker) return;
    Prepare();
    m_playing = true;
}

void VideoPlayer::Pause() { m_playing = false; }

void VideoPlayer::Stop() {
    m_playing = false;
    m_worker.reset();
    m_texture.reset();
    m_clock = 0;
}

void VideoPlayer::OnStart() {
    if (m_playOnAwake) Play();
}

void VideoPlayer::OnUpdate() {
    if (!m_worker) return;
    Poll();
    if (m_playing && m_texture) Advance(GetWorld().GetTime().UnscaledDeltaTime());
}

void VideoPlayer::Poll() {
    const VideoWorker::State state = m_worker->GetState();
    if (state == VideoWorker::State::Failed && m_error.empty()) {
        m_error = m_worker->Error();
        m_playing = false;
        GetWorld().GetLog().Warning("[Video] " + m_error);
        if (m_errorReceived) m_errorReceived(*this);
        return;
    }
    if (state == VideoWorker::State::Ready && !m_texture)
        m_texture = Texture::FromBitmap(Bitmap(m_worker->GetWidth(), m_worker->GetHeight()), "video:" + m_url);
}

void VideoPlayer::Advance(double dt) {
    // Waiting for the decoder holds the clock, so a slow worker delays pictures,
    // never skips them.
    if (!m_worker->Front() && !m_worker->IsFinished()) return;
    m_clock += dt;
    // Only the latest due picture is worth uploading; older ones were late.
    std::optional<Bitmap> latest;
    while (const VideoWorker::Picture* next = m_worker->Front()) {
        if (next->pass != m_pass) {
            // The last picture of a pass stays up for its own duration before the
            // clip starts again.
            if (m_clock < PassEnd()) break;
            m_pass = next->pass;
            m_clock = 0;
            m_lastTime = 0;
            m_lastInterval = 0;
            if (m_loopPointReached) m_loopPointReached(*this);
            if (!m_worker) return;
            continue;
        }
        if (next->frame.time > m_clock) break;
        std::optional<VideoWorker::Picture> taken = m_worker->TakeFront();
        m_lastInterval = taken->frame.time - m_lastTime;
        m_lastTime = taken->frame.time;
        latest = std::move(taken->frame.image);
    }
    if (latest) {
        m_texture->SetPixels(std::move(*latest));
        ++m_framesShown;
    }
    if (m_worker->IsFinished() && m_clock >= PassEnd()) ReachEnd();
}

void VideoPlayer::ReachEnd() {
    m_playing = false;
    if (m_loopPointReached) m_loopPointReached(*this);
}

}  // namespace engine

VINTREL_COMPONENT(engine::VideoPlayer)
