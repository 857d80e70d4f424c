#include "engine/render/Sprite.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"

namespace engine {

namespace {

bool ReadFloats(const nlohmann::json& settings, const char* key, float* out, std::size_t n, std::string& error) {
    auto it = settings.find(key);
    if (it == settings.end()) return true;
    if (!it->is_array() || it->size() != n) {
        error = std::string("\"") + key + "\" must be an array of " + std::to_string(n) + " numbers";
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // A double beyond a float's range has no float value.
        if (!(*it)[i].is_number() || !(std::abs((*it)[i].get<double>()) <= std::numeric_limits<float>::max())) {
            error = std::string("\"") + key + "\" must hold numbers a float can hold only";
            return false;
        }
        out[i] = static_cast<float>((*it)[i].get<double>());
    }
    return true;
}

}  // namespace

Sprite::Sprite(std::shared_ptr<const Texture> texture, std::string name)
    : m_name(std::move(name)), m_texture(std::move(texture)) {
    if (m_texture) m_rect = {0.0f, 0.0f, static_cast<float>(m_texture->GetWidth()), static_cast<float>(m_texture->GetHeight())};
}

Result<void> Sprite::ApplySettings(const nlohmann::json& settings) {
    if (!settings.is_object()) {
        return Fail("sprite settings must be an object");
    }
    static constexpr const char* KNOWN[] = {"texture", "rect", "pivot", "pixelsPerUnit", "border"};
    for (const auto& item : settings.items()) {
        if (std::find(std::begin(KNOWN), std::end(KNOWN), item.key()) == std::end(KNOWN)) {
            return Fail("unknown sprite setting \"" + item.key() + "\"");
        }
    }
    glm::vec4 rect = m_rect, border = m_border;
    glm::vec2 pivot = m_pivot;
    std::string error;
    if (!ReadFloats(settings, "rect", &rect.x, 4, error) || !ReadFloats(settings, "pivot", &pivot.x, 2, error) ||
        !ReadFloats(settings, "border", &border.x, 4, error))
        return Fail(error);
    float ppu = m_pixelsPerUnit;
    if (auto it = settings.find("pixelsPerUnit"); it != settings.end()) {
        if (!it->is_number() || it->get<float>() <= 0) {
            return Fail("\"pixelsPerUnit\" must be a positive number");
        }
        ppu = it->get<float>();
    }
    if (m_texture) {
        const float w = static_cast<float>(m_texture->GetWidth()), h = static_cast<float>(m_texture->GetHeight());
        if (rect.x < 0 || rect.y < 0 || rect.z <= 0 || rect.w <= 0 || rect.x + rect.z > w || rect.y + rect.w > h) {
            return Fail("\"rect\" must lie inside the " + std::to_string(m_texture->GetWidth()) + "x" +
                        std::to_string(m_texture->GetHeight()) + " texture");
        }
    }
    if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 || border.x + border.z > rect.z ||
        border.y + border.w > rect.w) {
        return Fail("\"border\" must be non-negative and fit inside the rectangle");
    }
    m_rect = rect;
    m_pivot = pivot;
    m_border = border;
    m_pixelsPerUnit = ppu;
    return {};
}

void FieldCodec<SpritePtr>::Read(const nlohmann::json& j, SpritePtr& out, FieldReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    Resources* resources = ctx.GetResources();
    if (!resources) ctx.Fail("sprites can only be read with resources at hand");
    std::string error;
    if (j.is_string()) {
        const auto sprite = resources->LoadSprite(j.get<std::string>());
        out = sprite.ValueOr(nullptr);
        if (!sprite.Ok()) error = sprite.Error();
    } else if (j.is_object() && j.contains("texture") && j["texture"].is_string()) {
        const auto texture = resources->LoadTexture(j["texture"].get<std::string>());
        if (texture.Ok()) {
            auto sprite = std::make_shared<Sprite>(texture.Value(), texture.Value()->GetName());
            const auto applied = sprite->ApplySettings(j);
            if (applied.Ok()) out = std::move(sprite);
            else error = applied.Error();
        } else {
            error = texture.Error();
        }
    } else {
        ctx.Fail("expected a sprite: a texture path or {\"texture\": ..., \"rect\": ...}, got " + detail::DescribeJson(j));
    }
    if (!out) ctx.Fail(error);
}

void FieldCodec<TexturePtr>::Read(const nlohmann::json& j, TexturePtr& out, FieldReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a texture path, got " + detail::DescribeJson(j));
    Resources* resources = ctx.GetResources();
    if (!resources) ctx.Fail("textures can only be read with resources at hand");
    const auto texture = resources->LoadTexture(j.get<std::string>());
    out = texture.ValueOr(nullptr);
    if (!texture.Ok()) ctx.Fail(texture.Error());
}

}  // namespace engine
