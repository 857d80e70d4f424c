#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class World;

/// The world's sound clips by resource path ("Sounds/click" is assets/Sounds/click.wav),
/// each read once and shared. A missing or broken file is reported once, naming the resource
/// and the file, and gives no clip: the sound stays silent and nothing else fails.
class AudioClipLoader {
public:
    static AudioClipLoader& Of(World& world);

    /// The clip (never null), or the failure that was reported.
    Result<AudioClipPtr> Load(std::string_view path);

private:
    struct Cached {
        AudioClipPtr clip;
        std::string error;
    };

    World* m_world = nullptr;  // the owner of this state
    std::map<std::string, Cached, std::less<>> m_clips;
};

}  // namespace engine
