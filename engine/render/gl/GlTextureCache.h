#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

class Log;
class Texture;

/// GL textures for engine textures: uploaded on first use from Texture::GetPixels(), again
/// when the texture's version changes, and dropped when unused for a while. A texture
/// without pixels is drawn with the placeholder and reported once by name.
class GlTextureCache {
public:
    explicit GlTextureCache(const Log& log);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// The GL name to bind; the placeholder for nullptr or a broken texture.
    unsigned int Get(const Texture* texture);
    /// Whether every texel of the texture Get last uploaded is opaque white, so sampling it
    /// changes nothing and the shader may skip it.
    bool IsPlainWhite(const Texture* texture) const;
    /// Drops textures not used during the last frames (their Texture may be gone).
    void EndFrame();

    static constexpr int KEEP_UNUSED_FRAMES = 120;

private:
    struct Entry {
        unsigned int id = 0;
        std::uint64_t version = 0;
        std::string name;  // with the size: tells a new texture at a reused address apart
        int width = 0;
        int height = 0;
        int glWidth = 0;  // the size the GL texture was made with
        int glHeight = 0;
        bool broken = false;
        bool plainWhite = false;
        long lastUsed = 0;
    };

    bool Upload(const Texture& texture, Entry& entry);

    const Log& m_log;
    unsigned int m_placeholder = 0;
    std::unordered_map<const Texture*, Entry> m_entries;
    std::set<std::string> m_reported;
    long m_frame = 0;
};

}  // namespace engine
