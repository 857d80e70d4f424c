#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"

namespace Vask {

/// Plays a video clip of the assets or a video file into a raw image through the
/// object's one video player (muted, reused by every playback).
class VaskStreamVideo : public engine::Component {
public:
    engine::Ref<engine::RawImage> m_frameImage;
    /// A clip of the assets, played in place of the path when set.
    engine::VideoClipPtr m_videoToPlay;
    /// File path of the video.
    std::string m_videoToPlayPath;
    engine::Ref<engine::VideoPlayer> m_videoPlayer;
    bool m_isPaused = false;
    bool m_firstRun = true;
    VINTREL_FIELDS(VaskStreamVideo, m_frameImage, m_videoToPlay, m_videoToPlayPath)

    /// Plays `clip` (and forgets any path).
    void PlayVideo(engine::VideoClipPtr clip, bool loop);
    /// Plays the file at `path` (and forgets any clip).
    void PlayVideo(const std::string& path, bool loop);
    /// Prepares the player and sets it to play from `url`.
    void SetVideoSource(const std::string& url);
    /// The first use starts playback; later ones toggle between playing and
    /// paused.
    void PlayPause();
    void Toggle() { PlayPause(); }

private:
    /// The object's video player, made when there is none: no sound, no play on
    /// creation, no loop.
    engine::VideoPlayer& LazySetup();
    engine::Routine PlayVideoRoutine();
};

}  // namespace Vask
