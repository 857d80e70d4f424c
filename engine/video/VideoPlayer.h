#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/video/VideoClip.h"

namespace engine {

class VideoWorker;

/// Plays a video file into a texture (for a RawImage), decoded on a worker
/// thread.
///
/// - Prepare opens the file in the background; IsPrepared turns true once its
/// size is known
///   and the texture exists. Play prepares when needed and starts the clock.
/// - Pictures follow the unscaled clock, so a paused game (time scale 0)
/// doesn't freeze them;
///   the clock holds while the decoder has nothing ready.
/// - At the end of the clip m_loopPointReached is called; with looping the clip
/// starts again,
///   otherwise playback stops on the last picture.
/// - A file that can't be opened calls m_errorReceived once (and logs it): no
/// texture, so the
///   image shows nothing.
/// - The sound of a clip is never played: game audio is left alone.
class VideoPlayer : public Component {
public:
    using Notification = std::function<void(VideoPlayer&)>;

    /// The file to play when no clip is set.
    std::string m_url;
    /// A video of the assets, played in place of m_url when set.
    VideoClipPtr m_clip;
    bool m_isLooping = false;
    /// Starts playing when the component is first enabled.
    bool m_playOnAwake = false;
    Notification m_loopPointReached;
    Notification m_errorReceived;
    VINTREL_FIELDS(VideoPlayer, m_url, m_clip, m_isLooping, m_playOnAwake)

    VideoPlayer();
    ~VideoPlayer() override;

    void SetUrl(std::string url);
    /// Plays `clip` from now on (none: m_url again).
    void SetClip(VideoClipPtr clip);
    const VideoClipPtr& GetClip() const { return m_clip; }
    void SetLooping(bool looping);
    void Prepare();
    bool IsPrepared() const { return m_texture != nullptr; }
    void Play();
    void Pause();
    /// Back to the start, the file closed and the texture dropped.
    void Stop();
    bool IsPlaying() const { return m_playing; }
    TexturePtr GetTexture() const { return m_texture; }
    /// Why the last file could not be played; empty when none failed.
    const std::string& GetError() const { return m_error; }
    /// Pictures put into the texture since the file was opened.
    int GetFramesShown() const { return m_framesShown; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    /// Takes the worker's news: ready, failed.
    void Poll();
    /// Shows the latest due picture; notices the end of a pass.
    void Advance(double dt);
    void ReachEnd();
    /// When the last picture shown stops being current: one picture interval
    /// after it.
    double PassEnd() const { return m_lastTime + m_lastInterval; }

    std::unique_ptr<VideoWorker> m_worker;
    std::shared_ptr<Texture> m_texture;
    std::string m_error;
    /// Seconds into the current pass through the clip.
    double m_clock = 0;
    /// Time of the last picture shown in this pass, and the gap before it.
    double m_lastTime = 0;
    double m_lastInterval = 0;
    int m_pass = 0;
    int m_framesShown = 0;
    bool m_playing = false;
};

}  // namespace engine
