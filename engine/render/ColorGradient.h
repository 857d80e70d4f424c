#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Fields.h"

namespace engine {

/// Colour keys over normalised time [0, 1], blended linearly; before the first key and after
/// the last the end keys hold; keys sharing a t make a step (the later one holds from that t).
/// Keys are kept in ascending t.
/// Asset form: [{"t": 0, "color": "#FFFFFF"}, {"t": 1, "color": [1, 1, 1, 0]}].
class ColorGradient {
public:
    struct Key {
        float t = 0.0f;
        glm::vec4 color{1.0f};
    };

    ColorGradient() = default;
    /// Keys sorted by t on the way in.
    explicit ColorGradient(std::vector<Key> keys);

    bool IsEmpty() const { return m_keys.empty(); }
    const std::vector<Key>& GetKeys() const { return m_keys; }

    /// White when empty. Forced inline: the particle update calls it per particle, and a call
    /// returning through the stack costs more than the lookup itself.
    [[gnu::always_inline]] glm::vec4 Evaluate(float t) const {
        const std::size_t n = m_segments.size();
        if (n == 0) return m_keys.empty() ? glm::vec4(1.0f) : (t <= m_keys[0].t ? m_keys[0].color : m_keys.back().color);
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
        glm::vec4 base;
        glm::vec4 slope;
    };

    std::vector<Key> m_keys;
    // Between neighbouring keys of different t.
    std::vector<Segment> m_segments;
};

template <>
struct FieldCodec<ColorGradient> {
    static constexpr bool DEFINED = true;
    static void Read(const nlohmann::json& j, ColorGradient& out, FieldReadContext& ctx);
    static void Copy(const ColorGradient& src, ColorGradient& dst, CloneContext&) { dst = src; }
};

}  // namespace engine
