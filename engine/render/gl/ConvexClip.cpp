#include "engine/render/gl/ConvexClip.h"

namespace engine {

namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

DrawVertex Lerp(const DrawVertex& a, const DrawVertex& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t), a.color};
}

}  // namespace

void ConvexClip::Clip(std::span<const DrawVertex> polygon, std::span<const glm::vec2> window, std::vector<DrawVertex>& out) {
    out.assign(polygon.begin(), polygon.end());
    float area = 0.0f;
    for (std::size_t i = 0; i < window.size(); ++i) area += Cross(window[i], window[(i + 1) % window.size()]);
    if (area == 0.0f) {
        out.clear();
        return;
    }
    const float winding = area > 0.0f ? 1.0f : -1.0f;
    thread_local std::vector<DrawVertex> input;
    // One window edge at a time: keep what lies on its inner side, cut where the polygon crosses it.
    for (std::size_t e = 0; e < window.size() && out.size() >= 3; ++e) {
        const glm::vec2 a = window[e];
        const glm::vec2 edge = window[(e + 1) % window.size()] - a;
        auto side = [&](const DrawVertex& v) { return winding * Cross(edge, glm::vec2(v.position) - a); };
        input.swap(out);
        out.clear();
        for (std::size_t i = 0; i < input.size(); ++i) {
            const DrawVertex& p = input[i];
            const DrawVertex& q = input[(i + 1) % input.size()];
            const float sp = side(p), sq = side(q);
            if (sp >= 0.0f) out.push_back(p);
            if ((sp >= 0.0f) != (sq >= 0.0f)) out.push_back(Lerp(p, q, sp / (sp - sq)));
        }
    }
    if (out.size() < 3) out.clear();
}

}  // namespace engine
