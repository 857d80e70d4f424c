#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tamprig {

/// The background music: the "Music" sound of the audio manager's table, looped on a source
/// of its own (the manager's pool sources are taken in turn by every play, which would cut a
/// loop short). It plays while both the sound and the music switch are on, and follows them
/// from the next frame whenever either changes. Lives on the audio manager's object, so it
/// carries on across scene loads.
class GameMusic : public engine::Component {
public:
    /// The table name of the music loop.
    static constexpr const char* MUSIC = "Music";

    /// The music is playing now.
    bool IsPlaying() const;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    static bool IsWanted();
    void Start();
    void Stop();

    engine::Ref<engine::AudioSource> m_source;
};

}  // namespace Tamprig
