#include "engine/shatter/SpriteShatter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

constexpr float CUT_LOW = 0.3f;
constexpr float CUT_HIGH = 0.7f;
// A piece thinner than this many pixels is not cut again.
constexpr float MIN_PIECE_PIXELS = 2.0f;

/// Rectangles in texture pixels (x, y, width, height) covering `rect`.
std::vector<glm::vec4> Cut(const glm::vec4& rect, int count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> at(CUT_LOW, CUT_HIGH);
    std::vector<glm::vec4> pieces{rect};
    while (static_cast<int>(pieces.size()) < count) {
        const auto largest = std::max_element(pieces.begin(), pieces.end(),
                                              [](const glm::vec4& a, const glm::vec4& b) { return a.z * a.w < b.z * b.w; });
        const glm::vec4 p = *largest;
        if (std::max(p.z, p.w) < 2 * MIN_PIECE_PIXELS) break;
        const float f = at(random);
        glm::vec4 a = p;
        glm::vec4 b = p;
        if (p.z >= p.w) {
            a.z = std::round(p.z * f);
            b.x = p.x + a.z;
            b.z = p.z - a.z;
        } else {
            a.w = std::round(p.w * f);
            b.y = p.y + a.w;
            b.w = p.w - a.w;
        }
        *largest = a;
        pieces.push_back(b);
    }
    return pieces;
}

}  // namespace

int SpriteShatter::Shatter() {
    SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    if (m_shattered || !renderer || !renderer->GetSprite()) return 0;
    m_shattered = true;
    const Sprite& sprite = *renderer->GetSprite();
    const glm::vec4 rect = sprite.GetRect();
    const float ppu = sprite.GetPixelsPerUnit();
    const glm::vec2 pivot_px(rect.x + sprite.GetPivot().x * rect.z, rect.y + sprite.GetPivot().y * rect.w);
    const std::vector<glm::vec4> pieces = Cut(rect, std::max(1, m_fragmentCount), m_seed);

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const glm::vec4& p = pieces[i];
        auto piece = std::make_shared<Sprite>(sprite.GetTexture(), sprite.GetName() + "#" + std::to_string(i));
        piece->SetRect(p);
        piece->SetPixelsPerUnit(ppu);
        piece->SetPivot({0.5f, 0.5f});

        SceneObject& fragment = GetWorld().CreateObject("Fragment" + std::to_string(i), &GetObject());
        const glm::vec2 centre = (glm::vec2(p.x + p.z / 2, p.y + p.w / 2) - pivot_px) / ppu;
        fragment.GetTransform().SetLocalPosition({centre, 0.0f});
        auto& part = fragment.AddComponent<SpriteRenderer>();
        part.SetSprite(piece);
        part.SetColor(renderer->GetColor());
        part.SetSortingLayerName(renderer->GetSortingLayerName());
        part.SetSortingOrder(renderer->GetSortingOrder());
        fragment.AddComponent<RigidBody2D>(RigidBody2D::Settings{.gravityScale = m_gravityScale});
        auto& outline = fragment.AddComponent<PolygonCollider2D>();
        const glm::vec2 half = glm::vec2(p.z, p.w) / (2 * ppu);
        outline.m_points = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        outline.Refresh();
    }
    renderer->SetEnabled(false);
    return static_cast<int>(pieces.size());
}

}  // namespace engine

VINTREL_COMPONENT(engine::SpriteShatter)
