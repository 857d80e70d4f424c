#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Result.h"
#include "engine/render/Texture.h"

namespace engine {

/// A rectangle of a texture with a pivot, a pixel density and nine-slice borders.
///
/// Asset form, as a field value or a sprite file: a resource path "Textures/pile" (the whole
/// texture, with the import settings of "Textures/pile.sprite.json" when that file exists), or
/// an object {"texture": "Textures/atlas", "rect": [x, y, w, h], "pivot": [0.5, 0.5],
/// "pixelsPerUnit": 100, "border": [left, bottom, right, top]} (rect in pixels from the
/// texture's bottom-left; every key but "texture" optional).
class Sprite {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    /// The whole texture, pivot in the centre.
    explicit Sprite(std::shared_ptr<const Texture> texture, std::string name = {});

    const std::string& GetName() const { return m_name; }
    const std::shared_ptr<const Texture>& GetTexture() const { return m_texture; }
    /// x, y, width, height in texture pixels.
    const glm::vec4& GetRect() const { return m_rect; }
    /// 0..1 across the rectangle, (0.5, 0.5) the centre.
    const glm::vec2& GetPivot() const { return m_pivot; }
    float GetPixelsPerUnit() const { return m_pixelsPerUnit; }
    /// Left, bottom, right, top in pixels; the parts a sliced draw keeps unstretched.
    const glm::vec4& GetBorder() const { return m_border; }
    /// Size in pixels (what a UI image's "native size" takes).
    glm::vec2 GetNativeSize() const { return {m_rect.z, m_rect.w}; }
    /// Size in world units.
    glm::vec2 GetSize() const { return GetNativeSize() / m_pixelsPerUnit; }

    void SetRect(const glm::vec4& rect) { m_rect = rect; }
    void SetPivot(const glm::vec2& pivot) { m_pivot = pivot; }
    void SetPixelsPerUnit(float ppu) { m_pixelsPerUnit = ppu; }
    void SetBorder(const glm::vec4& border) { m_border = border; }
    /// A convex polygon inside the rectangle, 0..1 across it like the pivot, corners in order
    /// around it; when set, simple drawing shows only that part of the rectangle (a piece of a
    /// shattered picture). Empty: the whole rectangle.
    const std::vector<glm::vec2>& GetOutline() const { return m_outline; }
    void SetOutline(std::vector<glm::vec2> outline) { m_outline = std::move(outline); }

    /// Applies "rect", "pivot", "pixelsPerUnit" and "border" of a sprite object; fails naming
    /// the key when one is malformed or the rectangle leaves the texture, and then changes nothing.
    Result<void> ApplySettings(const nlohmann::json& settings);

private:
    std::string m_name;
    std::shared_ptr<const Texture> m_texture;
    glm::vec4 m_rect{0.0f};
    glm::vec2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    glm::vec4 m_border{0.0f};
    std::vector<glm::vec2> m_outline;
};

using SpritePtr = std::shared_ptr<const Sprite>;
using TexturePtr = std::shared_ptr<const Texture>;

template <>
struct FieldCodec<SpritePtr> {
    static constexpr bool DEFINED = true;
    static void Read(const nlohmann::json& j, SpritePtr& out, FieldReadContext& ctx);
    static void Copy(const SpritePtr& src, SpritePtr& dst, CloneContext&) { dst = src; }
};

template <>
struct FieldCodec<TexturePtr> {
    static constexpr bool DEFINED = true;
    static void Read(const nlohmann::json& j, TexturePtr& out, FieldReadContext& ctx);
    static void Copy(const TexturePtr& src, TexturePtr& dst, CloneContext&) { dst = src; }
};

}  // namespace engine
