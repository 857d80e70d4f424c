#include "engine/render/SpriteFrame.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Texture pixels, or the sprite's own size without a texture.
glm::vec2 TextureSize(const Sprite& sprite) {
    const glm::vec4& r = sprite.GetRect();
    const auto& texture = sprite.GetTexture();
    return texture && texture->GetWidth() > 0 && texture->GetHeight() > 0
               ? glm::vec2(static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()))
               : glm::vec2(std::max(r.z, 1.0f), std::max(r.w, 1.0f));
}

glm::vec4 Uv(const glm::vec4& r, glm::vec2 tex) { return {r.x / tex.x, r.y / tex.y, (r.x + r.z) / tex.x, (r.y + r.w) / tex.y}; }

}  // namespace

SpriteFrame SpriteFrame::Of(const Sprite& sprite, float units_per_pixel) {
    SpriteFrame f;
    const glm::vec4& r = sprite.GetRect();
    const glm::vec2 tex = TextureSize(sprite);
    f.uv = Uv(r, tex);
    const glm::vec4& b = sprite.GetBorder();
    f.uvBorder = {b.x / tex.x, b.y / tex.y, b.z / tex.x, b.w / tex.y};
    f.border = b * units_per_pixel;
    f.size = glm::vec2(r.z, r.w) * units_per_pixel;
    return f;
}

SpriteFrame SpriteFrame::UvOf(const Sprite& sprite) {
    SpriteFrame f;
    f.uv = Uv(sprite.GetRect(), TextureSize(sprite));
    return f;
}

}  // namespace engine
