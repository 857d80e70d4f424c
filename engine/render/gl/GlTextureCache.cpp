#include "engine/render/gl/GlTextureCache.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/BuiltinTextures.h"

namespace engine {

namespace {

GLuint MakeTexture(const Bitmap& image, GLint filter) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

constexpr std::uint8_t FULL = 255;

bool AllWhite(const Bitmap& image) {
    return std::all_of(image.rgba.begin(), image.rgba.end(), [](std::uint8_t c) { return c == FULL; });
}

}  // namespace

GlTextureCache::GlTextureCache(const Log& log) : m_log(log) {
    m_placeholder = MakeTexture(BuiltinTextures::Checker(), GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : m_entries)
        if (entry.id) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &m_placeholder);
}

unsigned int GlTextureCache::Get(const Texture* texture) {
    if (!texture) return m_placeholder;
    Entry& entry = m_entries[texture];
    entry.lastUsed = m_frame;
    const bool same = entry.version == texture->GetVersion() && entry.name == texture->GetName() &&
                      entry.width == texture->GetWidth() && entry.height == texture->GetHeight();
    if (!same || (entry.id == 0 && !entry.broken)) {
        entry.version = texture->GetVersion();
        entry.name = texture->GetName();
        entry.width = texture->GetWidth();
        entry.height = texture->GetHeight();
        entry.broken = !Upload(*texture, entry);
        if (entry.broken && m_reported.insert(texture->GetName()).second)
            m_log.Report("texture \"" + texture->GetName() + "\" is missing or broken; drawing a placeholder");
    }
    return entry.id ? entry.id : m_placeholder;
}

bool GlTextureCache::Upload(const Texture& texture, Entry& entry) {
    const Bitmap* pixels = texture.GetPixels();
    const bool usable =
        pixels && !pixels->Empty() &&
        pixels->rgba.size() >= static_cast<std::size_t>(pixels->width) * static_cast<std::size_t>(pixels->height) * 4;
    if (!usable) {
        if (entry.id) glDeleteTextures(1, &entry.id);
        entry.id = 0;
        return false;
    }
    if (entry.id && entry.glWidth == pixels->width && entry.glHeight == pixels->height) {
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixels->width, pixels->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels->rgba.data());
    } else {
        if (entry.id) glDeleteTextures(1, &entry.id);
        entry.id = MakeTexture(*pixels, GL_LINEAR);
        entry.glWidth = pixels->width;
        entry.glHeight = pixels->height;
    }
    entry.plainWhite = AllWhite(*pixels);
    // The driver holds its own copy now; a file texture decodes again if it is ever uploaded anew.
    texture.ReleasePixels();
    return true;
}

bool GlTextureCache::IsPlainWhite(const Texture* texture) const {
    const auto it = texture ? m_entries.find(texture) : m_entries.end();
    return it != m_entries.end() && it->second.id && it->second.plainWhite;
}

void GlTextureCache::EndFrame() {
    ++m_frame;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (m_frame - it->second.lastUsed > KEEP_UNUSED_FRAMES) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
