#include "engine/audio/AudioClipLoader.h"

#include "engine/assets/Resources.h"
#include "engine/core/World.h"

namespace engine {

AudioClipLoader& AudioClipLoader::Of(World& world) {
    AudioClipLoader& loader = world.GetState<AudioClipLoader>();
    loader.m_world = &world;
    return loader;
}

Result<AudioClipPtr> AudioClipLoader::Load(std::string_view path) {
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
            auto clip = AudioClip::LoadWav(*file, name);
            if (clip.Ok()) entry.clip = std::move(clip).Value();
            else entry.error = "sound \"" + std::string(path) + "\" is broken: " + clip.Error() + "; it stays silent";
        }
        if (!entry.clip) m_world->GetLog().Report(entry.error);
        it = m_clips.emplace(std::string(path), std::move(entry)).first;
    }
    if (!it->second.clip) return Fail(it->second.error);
    return it->second.clip;
}

}  // namespace engine
