#include "engine/render/ColorGradient.h"

#include <algorithm>
#include <string>

namespace engine {

ColorGradient::ColorGradient(std::vector<Key> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
    for (std::size_t i = 1; i < m_keys.size(); ++i) {
        const Key& a = m_keys[i - 1];
        const Key& b = m_keys[i];
        if (b.t == a.t) continue;  // a step: the later key holds from here
        m_segments.push_back({a.t, b.t, a.color, (b.color - a.color) / (b.t - a.t)});
    }
}

void FieldCodec<ColorGradient>::Read(const nlohmann::json& j, ColorGradient& out, FieldReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array of {\"t\": ..., \"color\": ...} keys, got " + detail::DescribeJson(j));
    std::vector<ColorGradient::Key> keys(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        FieldScope scope(ctx, "[" + std::to_string(i) + "]");
        const nlohmann::json& key = j[i];
        if (!key.is_object() || !key.contains("t") || !key.contains("color") || key.size() != 2)
            ctx.Fail("expected {\"t\": ..., \"color\": ...}, got " + detail::DescribeJson(key));
        {
            FieldScope t_scope(ctx, ".t");
            ReadValue(key["t"], keys[i].t, ctx);
            if (keys[i].t < 0.0f || keys[i].t > 1.0f) ctx.Fail("t must lie in [0, 1]");
            if (i > 0 && keys[i].t < keys[i - 1].t) ctx.Fail("keys must come in ascending t");
        }
        FieldScope color_scope(ctx, ".color");
        ReadValue(key["color"], keys[i].color, ctx);
    }
    out = ColorGradient(std::move(keys));
}

}  // namespace engine
