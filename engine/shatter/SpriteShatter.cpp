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

using Polygon = std::vector<glm::vec2>;

// Each piece covers at least this many square pixels on average.
constexpr float MIN_PIECE_AREA = 16.0f;
// Sites closer than this share of the even spacing are drawn again (up to SITE_TRIES times),
// so no piece comes out a sliver.
constexpr float MIN_SITE_SPACING = 0.5f;
constexpr int SITE_TRIES = 20;
// A collider's edges are at least this long (units); shorter ones lose a corner.
constexpr float MIN_COLLIDER_EDGE = 0.01f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

float TwiceArea(const Polygon& p) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) sum += Cross(p[i], p[(i + 1) % p.size()]);
    return sum;
}

/// The sites of the cells, seeded, spread over `rect` (x, y, width, height).
std::vector<glm::vec2> Sites(const glm::vec4& rect, int count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float spacing = MIN_SITE_SPACING * std::sqrt(rect.z * rect.w / static_cast<float>(count));
    std::vector<glm::vec2> sites;
    while (static_cast<int>(sites.size()) < count) {
        glm::vec2 site;
        for (int attempt = 0; attempt < SITE_TRIES; ++attempt) {
            site = {rect.x + unit(random) * rect.z, rect.y + unit(random) * rect.w};
            const bool apart =
                std::none_of(sites.begin(), sites.end(), [&](glm::vec2 other) { return glm::distance(site, other) < spacing; });
            if (apart) break;
        }
        // Two sites at one point would leave both their cells whole, overlapping.
        if (std::find(sites.begin(), sites.end(), site) == sites.end()) sites.push_back(site);
    }
    return sites;
}

/// The part of convex `polygon` on the side of the line through `at` away from `normal`.
Polygon KeepBehind(const Polygon& polygon, glm::vec2 at, glm::vec2 normal) {
    Polygon out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        const float da = glm::dot(a - at, normal);
        const float db = glm::dot(b - at, normal);
        if (da <= 0.0f) out.push_back(a);
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

/// The Voronoi cell of site `i` inside `rect`: the points nearer to it than to any other site.
Polygon Cell(const glm::vec4& rect, const std::vector<glm::vec2>& sites, std::size_t i) {
    Polygon cell{{rect.x, rect.y}, {rect.x + rect.z, rect.y}, {rect.x + rect.z, rect.y + rect.w}, {rect.x, rect.y + rect.w}};
    for (std::size_t j = 0; j < sites.size() && cell.size() >= 3; ++j)
        if (j != i) cell = KeepBehind(cell, (sites[i] + sites[j]) * 0.5f, sites[j] - sites[i]);
    return cell;
}

/// `outline` with corners taken out until a physics polygon holds it: at most MAX_POINTS
/// corners and no edge shorter than MIN_COLLIDER_EDGE. A convex polygon stays convex.
Polygon ColliderOutline(Polygon outline) {
    auto area_at = [&](std::size_t i) {
        const std::size_t n = outline.size();
        return std::abs(Cross(outline[i] - outline[(i + n - 1) % n], outline[(i + 1) % n] - outline[i]));
    };
    while (outline.size() > 3) {
        const std::size_t n = outline.size();
        std::size_t drop = n;
        if (n > static_cast<std::size_t>(PolygonCollider2D::MAX_POINTS)) {
            drop = 0;
            for (std::size_t i = 1; i < n; ++i)
                if (area_at(i) < area_at(drop)) drop = i;
        } else {
            for (std::size_t i = 0; i < n && drop == n; ++i)
                if (glm::distance(outline[i], outline[(i + 1) % n]) < MIN_COLLIDER_EDGE)
                    drop = area_at(i) < area_at((i + 1) % n) ? i : (i + 1) % n;
        }
        if (drop == n) break;
        outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    return outline;
}

}  // namespace

std::vector<std::vector<glm::vec2>> SpriteShatter::Cut(const glm::vec4& rect, int count, std::uint32_t seed) {
    const int most = std::max(1, static_cast<int>(rect.z * rect.w / MIN_PIECE_AREA));
    const std::vector<glm::vec2> sites = Sites(rect, std::clamp(count, 1, most), seed);
    std::vector<Polygon> pieces;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        Polygon cell = Cell(rect, sites, i);
        if (cell.size() >= 3 && TwiceArea(cell) > 0.0f) pieces.push_back(std::move(cell));
    }
    return pieces;
}

int SpriteShatter::Shatter() {
    SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
    if (m_shattered || !renderer || !renderer->GetSprite()) return 0;
    m_shattered = true;
    const Sprite& sprite = *renderer->GetSprite();
    const glm::vec4 rect = sprite.GetRect();
    const float ppu = sprite.GetPixelsPerUnit();
    const glm::vec2 pivot_px(rect.x + sprite.GetPivot().x * rect.z, rect.y + sprite.GetPivot().y * rect.w);
    const std::vector<Polygon> pieces = Cut(rect, m_fragmentCount, m_seed);

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Polygon& cell = pieces[i];
        glm::vec2 low = cell[0], high = cell[0];
        for (const glm::vec2& p : cell) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        // The piece's sprite is the box around its cell, drawn only inside the cell.
        const glm::vec2 size = high - low;
        Polygon outline;
        for (const glm::vec2& p : cell) outline.push_back((p - low) / size);
        auto piece = std::make_shared<Sprite>(sprite.GetTexture(), sprite.GetName() + "#" + std::to_string(i));
        piece->SetRect({low, size});
        piece->SetPixelsPerUnit(ppu);
        piece->SetPivot({0.5f, 0.5f});
        piece->SetOutline(std::move(outline));

        SceneObject& fragment = GetWorld().CreateObject("Fragment" + std::to_string(i), &GetObject());
        const glm::vec2 centre = (low + high) * 0.5f;
        fragment.GetTransform().SetLocalPosition({(centre - pivot_px) / ppu, 0.0f});
        auto& part = fragment.AddComponent<SpriteRenderer>();
        part.SetSprite(piece);
        part.SetColor(renderer->GetColor());
        part.SetSortingLayerName(renderer->GetSortingLayerName());
        part.SetSortingOrder(renderer->GetSortingOrder());
        fragment.AddComponent<RigidBody2D>(RigidBody2D::Settings{.gravityScale = m_gravityScale});
        auto& collider = fragment.AddComponent<PolygonCollider2D>();
        Polygon points;
        for (const glm::vec2& p : cell) points.push_back((p - centre) / ppu);
        collider.m_points = ColliderOutline(std::move(points));
        collider.Refresh();
    }
    renderer->SetEnabled(false);
    return static_cast<int>(pieces.size());
}

}  // namespace engine

VINTREL_COMPONENT(engine::SpriteShatter)
