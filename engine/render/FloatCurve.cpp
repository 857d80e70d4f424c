#include "engine/render/FloatCurve.h"

#include <algorithm>
#include <string>

namespace engine {

FloatCurve::FloatCurve(std::vector<Key> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
    for (std::size_t i = 1; i < m_keys.size(); ++i) {
        const Key& a = m_keys[i - 1];
        const Key& b = m_keys[i];
        if (b.t == a.t) continue;  // a step: the later key holds from here
        m_segments.push_back({a.t, b.t, a.value, (b.value - a.value) / (b.t - a.t)});
    }
}

void FieldCodec<FloatCurve>::Read(const nlohmann::json& j, FloatCurve& out, FieldReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array of {\"t\": ..., \"value\": ...} keys, got " + detail::DescribeJson(j));
    std::vector<FloatCurve::Key> keys(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        FieldScope scope(ctx, "[" + std::to_string(i) + "]");
        const nlohmann::json& key = j[i];
        if (!key.is_object() || !key.contains("t") || !key.contains("value") || key.size() != 2)
            ctx.Fail("expected {\"t\": ..., \"value\": ...}, got " + detail::DescribeJson(key));
        {
            FieldScope t_scope(ctx, ".t");
            ReadValue(key["t"], keys[i].t, ctx);
            if (keys[i].t < 0.0f || keys[i].t > 1.0f) ctx.Fail("t must lie in [0, 1]");
            if (i > 0 && keys[i].t < keys[i - 1].t) ctx.Fail("keys must come in ascending t");
        }
        FieldScope value_scope(ctx, ".value");
        ReadValue(key["value"], keys[i].value, ctx);
    }
    out = FloatCurve(std::move(keys));
}

}  // namespace engine
