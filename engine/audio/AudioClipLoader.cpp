#include "engine/audio/AudioClipLoader.h"

#include "engine/assets/Resources.h"
#include "engine/core/World.h"

namespace engine {

AudioClipLoader& AudioClipLoader::Of(World& world) {
    AudioClipLoader& loader = world.GetState<AudioClipLoader>();
    loader.m_world = &world;
    return loader;
}

AudioClipPtr AudioClipLoader::Load(std::string_view path, std::string* error) {
    auto it = m_clips.find(path);
    if (it == m_clips.end()) {
        Cached entry;
        const std::string name(path.substr(path.find_last_of('/') + 1));
        const auto file = Resources::Of(*m_world).Resolve(path, ".wav");
        if (!file) {
            entry.error = "sound \"" + std::string(path) + "\": the path leaves the assets folder";
        } else if (std::error_code ec; !std::filesystem::is_regular_file(*file, ec)) {
            entry.error = "sound \"" + std::string(path) + "\" is missing (" + file->string() + "); it stays silent";
        } else {
            std::string why;
            entry.clip = AudioClip::LoadWav(*file, name, why);
            if (!entry.clip) entry.error = "sound \"" + std::string(path) + "\" is broken: " + why + "; it stays silent";
        }
        if (!entry.clip) m_world->GetLog().Report(entry.error);
        it = m_clips.emplace(std::string(path), std::move(entry)).first;
    }
    if (error) *error = it->second.error;
    return it->second.clip;
}

}  // namespace engine
