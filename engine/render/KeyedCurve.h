#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"

namespace engine {

/// Value keys over normalised time [0, 1], interpolated linearly; before the first key and
/// after the last the end keys hold; keys sharing a t make a step (the later one holds from
/// that t). Keys are kept in ascending t. `Name` gives the asset key of the value and what
/// an empty curve evaluates to.
/// Asset form: [{"t": 0, "<value key>": ...}, {"t": 1, "<value key>": ...}].
template <class V, class Name>
class KeyedCurve {
public:
    struct Key {
        float t = 0.0f;
        V value = Name::EMPTY;
    };

    KeyedCurve() = default;
    /// Keys sorted by t on the way in.
    explicit KeyedCurve(std::vector<Key> keys) : m_keys(std::move(keys)) {
        std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
        for (std::size_t i = 1; i < m_keys.size(); ++i) {
            const Key& a = m_keys[i - 1];
            const Key& b = m_keys[i];
            if (b.t == a.t) continue;  // a step: the later key holds from here
            m_segments.push_back({a.t, b.t, a.value, (b.value - a.value) / (b.t - a.t)});
        }
    }

    bool IsEmpty() const { return m_keys.empty(); }
    const std::vector<Key>& GetKeys() const { return m_keys; }

    /// Name::EMPTY when empty. Forced inline: the particle update calls it per particle, and a
    /// call returning through the stack costs more than the lookup itself.
    [[gnu::always_inline]] V Evaluate(float t) const {
        const std::size_t n = m_segments.size();
        if (n == 0) return m_keys.empty() ? V(Name::EMPTY) : (t <= m_keys[0].t ? m_keys[0].value : m_keys.back().value);
        // Picks the segment by counting the ends passed rather than by branching: particles of
        // mixed ages would mispredict every branch.
        const float c = std::clamp(t, m_segments[0].start, m_segments[n - 1].end);
        std::size_t i = 0;
        for (std::size_t k = 0; k + 1 < n; ++k) i += c >= m_segments[k].end ? 1 : 0;
        const Segment& s = m_segments[i];
        return s.base + s.slope * (c - s.start);
    }

private:
    struct Segment {
        float start;
        float end;
        V base;
        V slope;
    };

    std::vector<Key> m_keys;
    // Between neighbouring keys of different t.
    std::vector<Segment> m_segments;
};

template <class V, class Name>
struct FieldCodec<KeyedCurve<V, Name>> {
    using Curve = KeyedCurve<V, Name>;
    static constexpr bool DEFINED = true;

    static void Read(const nlohmann::json& j, Curve& out, FieldReadContext& ctx) {
        const std::string form = std::string("{\"t\": ..., \"") + Name::KEY + "\": ...}";
        if (!j.is_array()) ctx.Fail("expected an array of " + form + " keys, got " + detail::DescribeJson(j));
        std::vector<typename Curve::Key> keys(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldScope scope(ctx, "[" + std::to_string(i) + "]");
            const nlohmann::json& key = j[i];
            if (!key.is_object() || !key.contains("t") || !key.contains(Name::KEY) || key.size() != 2)
                ctx.Fail("expected " + form + ", got " + detail::DescribeJson(key));
            {
                FieldScope t_scope(ctx, ".t");
                ReadValue(key["t"], keys[i].t, ctx);
                if (keys[i].t < 0.0f || keys[i].t > 1.0f) ctx.Fail("t must lie in [0, 1]");
                if (i > 0 && keys[i].t < keys[i - 1].t) ctx.Fail("keys must come in ascending t");
            }
            FieldScope value_scope(ctx, std::string(".") + Name::KEY);
            ReadValue(key[Name::KEY], keys[i].value, ctx);
        }
        out = Curve(std::move(keys));
    }
    static void Copy(const Curve& src, Curve& dst, CloneContext&) { dst = src; }
};

/// A size multiplier over a particle's life ("value" keys; 1 when empty).
struct FloatCurveName {
    static constexpr const char* KEY = "value";
    static constexpr float EMPTY = 1.0f;
};
using FloatCurve = KeyedCurve<float, FloatCurveName>;

/// A colour multiplier over a particle's life ("color" keys as "#RRGGBB[AA]" or [r, g, b, a];
/// white when empty).
struct ColorGradientName {
    static constexpr const char* KEY = "color";
    static constexpr glm::vec4 EMPTY{1.0f};
};
using ColorGradient = KeyedCurve<glm::vec4, ColorGradientName>;

}  // namespace engine
