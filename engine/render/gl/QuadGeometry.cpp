#include "engine/render/gl/QuadGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

namespace {

/// A stretch of one axis: positions p0..p1 showing texture coordinates t0..t1.
struct Segment {
    float p0, p1, t0, t1;
};

/// The parameters (0 at the quad's first corner, 1 at the far one) over which texture
/// coordinate a..b of one axis lies, given the coordinates t0, t1 at the quad's ends.
glm::vec2 ParameterRange(float t0, float t1, float a, float b) {
    if (t0 == t1) return (t0 >= a && t0 <= b) ? glm::vec2(0.0f, 1.0f) : glm::vec2(1.0f, 0.0f);
    const float pa = (a - t0) / (t1 - t0), pb = (b - t0) / (t1 - t0);
    return {std::max(std::min(pa, pb), 0.0f), std::min(std::max(pa, pb), 1.0f)};
}

/// The part of `q` over parameters s (first corner towards the second) and t (towards the fourth).
LocalQuad SubQuad(const LocalQuad& q, glm::vec2 s, glm::vec2 t) {
    auto at = [&](const glm::vec2(&c)[4], float a, float b) {
        return glm::mix(glm::mix(c[0], c[1], a), glm::mix(c[3], c[2], a), b);
    };
    LocalQuad out;
    const glm::vec2 params[4] = {{s.x, t.x}, {s.y, t.x}, {s.y, t.y}, {s.x, t.y}};
    for (int i = 0; i < 4; ++i) {
        out.position[i] = at(q.position, params[i].x, params[i].y);
        out.uv[i] = at(q.uv, params[i].x, params[i].y);
    }
    return out;
}

LocalQuad MakeQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    return LocalQuad{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}};
}

/// Shrinks two borders evenly so they fit into `length`.
void FitBorders(float length, float& low, float& high) {
    const float sum = low + high;
    if (sum > length && sum > 0.0f) {
        const float k = std::max(length, 0.0f) / sum;
        low *= k;
        high *= k;
    }
}

/// Cuts one axis into border, middle and border; the middle stretched or repeated.
void AxisSegments(float start, float length, float border_low, float border_high, float t0, float t1, float t_low, float t_high,
                  float tile, bool tiled, std::vector<Segment>& out) {
    out.clear();
    const float low_size = border_low;
    const float high_size = border_high;
    float low = low_size, high = high_size;
    FitBorders(length, low, high);
    const float middle_t0 = t0 + t_low;
    const float middle_t1 = t1 - t_high;
    if (low > 0.0f) out.push_back({start, start + low, t0, middle_t0});
    const float m0 = start + low;
    const float m1 = start + length - high;
    if (m1 > m0) {
        if (!tiled || tile <= 0.0f) {
            out.push_back({m0, m1, middle_t0, middle_t1});
        } else {
            const float step = std::max(tile, (m1 - m0) / QuadGeometry::MAX_TILES_PER_AXIS);
            for (float p = m0; p < m1 - 1e-6f * step; p += step) {
                const float end = std::min(p + step, m1);
                const float part = (end - p) / step;
                out.push_back({p, end, middle_t0, middle_t0 + (middle_t1 - middle_t0) * part});
            }
        }
    }
    if (high > 0.0f) out.push_back({start + length - high, start + length, middle_t1, t1});
}

void Grid(const std::vector<Segment>& xs, const std::vector<Segment>& ys, std::vector<LocalQuad>& out) {
    for (const Segment& y : ys)
        for (const Segment& x : xs) out.push_back(MakeQuad(x.p0, y.p0, x.p1, y.p1, x.t0, y.t0, x.t1, y.t1));
}

void NineGrid(const glm::vec4& rect, const SpriteFrame& f, bool tiled, std::vector<LocalQuad>& out) {
    const glm::vec2 middle = f.size - glm::vec2(f.border.x + f.border.z, f.border.y + f.border.w);
    std::vector<Segment> xs, ys;
    AxisSegments(rect.x, rect.z, f.border.x, f.border.z, f.uv.x, f.uv.z, f.uvBorder.x, f.uvBorder.z, middle.x, tiled, xs);
    AxisSegments(rect.y, rect.w, f.border.y, f.border.w, f.uv.y, f.uv.w, f.uvBorder.y, f.uvBorder.w, middle.y, tiled, ys);
    Grid(xs, ys, out);
}

glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, const glm::vec2& t) { return a + (b - a) * t; }

}  // namespace

void QuadGeometry::Simple(const glm::vec4& rect, const glm::vec4& uv, std::vector<LocalQuad>& out) {
    out.push_back(MakeQuad(rect.x, rect.y, rect.x + rect.z, rect.y + rect.w, uv.x, uv.y, uv.z, uv.w));
}

void QuadGeometry::Sliced(const glm::vec4& rect, const SpriteFrame& frame, std::vector<LocalQuad>& out) {
    NineGrid(rect, frame, false, out);
}

void QuadGeometry::Tiled(const glm::vec4& rect, const SpriteFrame& frame, std::vector<LocalQuad>& out) {
    NineGrid(rect, frame, true, out);
}

namespace {

// The filled part of [from, to] along one axis: from the start, or from the end when reversed.
glm::vec2 FilledSpan(float from, float to, float amount, bool reversed) {
    const float cut = from + (to - from) * (reversed ? 1.0f - amount : amount);
    return reversed ? glm::vec2(cut, to) : glm::vec2(from, cut);
}

}  // namespace

void QuadGeometry::FillHorizontal(const glm::vec4& rect, const glm::vec4& uv, float amount, bool reversed,
                                  std::vector<LocalQuad>& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const glm::vec2 x = FilledSpan(rect.x, rect.x + rect.z, amount, reversed);
    const glm::vec2 u = FilledSpan(uv.x, uv.z, amount, reversed);
    out.push_back(MakeQuad(x.x, rect.y, x.y, rect.y + rect.w, u.x, uv.y, u.y, uv.w));
}

void QuadGeometry::FillVertical(const glm::vec4& rect, const glm::vec4& uv, float amount, bool reversed,
                                std::vector<LocalQuad>& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const glm::vec2 y = FilledSpan(rect.y, rect.y + rect.w, amount, reversed);
    const glm::vec2 v = FilledSpan(uv.y, uv.w, amount, reversed);
    out.push_back(MakeQuad(rect.x, y.x, rect.x + rect.z, y.y, uv.x, v.x, uv.z, v.y));
}

void QuadGeometry::FillRadial360(const glm::vec4& rect, const glm::vec4& uv, float amount, bool reversed,
                                 std::vector<LocalQuad>& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    // Points on the boundary of the square [-1, 1]², swept from straight down.
    const float sweep = amount * 360.0f;
    auto boundary = [reversed](float degrees) {
        const float a = glm::radians(degrees);
        glm::vec2 d(-std::sin(a), -std::cos(a));
        if (reversed) d.x = -d.x;
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    std::vector<glm::vec2> points{boundary(0.0f)};
    for (float corner = 45.0f; corner < sweep; corner += 90.0f) points.push_back(boundary(corner));
    points.push_back(boundary(sweep));

    const glm::vec2 origin(rect.x, rect.y), size(rect.z, rect.w);
    const glm::vec2 uv0(uv.x, uv.y), uv1(uv.z, uv.w);
    auto to_local = [&](const glm::vec2& n, glm::vec2& pos, glm::vec2& tex) {
        const glm::vec2 t = (n + 1.0f) * 0.5f;
        pos = origin + size * t;
        tex = Lerp(uv0, uv1, t);
    };
    LocalQuad fan;
    to_local(glm::vec2(0.0f), fan.position[0], fan.uv[0]);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        to_local(points[i], fan.position[1], fan.uv[1]);
        to_local(points[i + 1], fan.position[2], fan.uv[2]);
        fan.position[3] = fan.position[2];
        fan.uv[3] = fan.uv[2];
        out.push_back(fan);
    }
}

void QuadGeometry::Flip(const glm::vec4& rect, bool flip_x, bool flip_y, std::vector<LocalQuad>& quads, std::size_t first) {
    if (!flip_x && !flip_y) return;
    const float sx = 2.0f * rect.x + rect.z;
    const float sy = 2.0f * rect.y + rect.w;
    for (std::size_t q = first; q < quads.size(); ++q) {
        LocalQuad& quad = quads[q];
        for (glm::vec2& p : quad.position) {
            if (flip_x) p.x = sx - p.x;
            if (flip_y) p.y = sy - p.y;
        }
        // Mirroring reverses the winding; culling is off, so the order need not be restored.
    }
}

void QuadGeometry::Cover(const LocalQuad& quad, const TextureCoverage& coverage, bool opaque_allowed,
                         std::vector<CoveredQuad>& out) {
    const glm::vec2* uv = quad.uv;
    const bool rectangle = uv[0].y == uv[1].y && uv[2].y == uv[3].y && uv[0].x == uv[3].x && uv[1].x == uv[2].x;
    if (!rectangle) {
        out.push_back({quad, false});
        return;
    }
    const glm::vec4& visible = coverage.visible;
    const glm::vec2 s = ParameterRange(uv[0].x, uv[1].x, visible.x, visible.z);
    const glm::vec2 t = ParameterRange(uv[0].y, uv[3].y, visible.y, visible.w);
    if (s.x >= s.y || t.x >= t.y) return;
    const glm::vec2 rows = coverage.opaqueRows;
    glm::vec2 solid = opaque_allowed && rows.x < rows.y ? ParameterRange(uv[0].y, uv[3].y, rows.x, rows.y) : glm::vec2(1, 0);
    solid = {std::max(solid.x, t.x), std::min(solid.y, t.y)};
    if (solid.x >= solid.y) {
        AddBanded(quad, s, t, coverage, out);
        return;
    }
    out.push_back({SubQuad(quad, s, solid), true});
    if (t.x < solid.x) AddBanded(quad, s, {t.x, solid.x}, coverage, out);
    if (solid.y < t.y) AddBanded(quad, s, {solid.y, t.y}, coverage, out);
}

void QuadGeometry::AddBanded(const LocalQuad& quad, glm::vec2 s, glm::vec2 t, const TextureCoverage& coverage,
                             std::vector<CoveredQuad>& out) {
    const glm::vec2* uv = quad.uv;
    constexpr float SAME = 1e-6f;
    // Neighbouring bands that keep the same columns stay one piece.
    glm::vec2 run_s(1.0f, 0.0f), run_t(1.0f, 0.0f);
    auto flush = [&] {
        if (run_s.x < run_s.y && run_t.x < run_t.y) out.push_back({SubQuad(quad, run_s, run_t), false});
        run_s = run_t = glm::vec2(1.0f, 0.0f);
    };
    const bool upwards = uv[0].y <= uv[3].y;  // bands met in order of t
    for (int i = 0; i < TextureCoverage::BANDS; ++i) {
        const int b = upwards ? i : TextureCoverage::BANDS - 1 - i;
        const float band = 1.0f / TextureCoverage::BANDS;
        glm::vec2 tb = ParameterRange(uv[0].y, uv[3].y, static_cast<float>(b) * band, static_cast<float>(b + 1) * band);
        tb = {std::max(tb.x, t.x), std::min(tb.y, t.y)};
        if (tb.x >= tb.y) continue;
        const glm::vec2 columns = coverage.bandColumns[static_cast<std::size_t>(b)];
        glm::vec2 sb = ParameterRange(uv[0].x, uv[1].x, columns.x, columns.y);
        sb = {std::max(sb.x, s.x), std::min(sb.y, s.y)};
        if (columns.x >= columns.y || sb.x >= sb.y) {
            flush();
            continue;
        }
        if (run_t.x < run_t.y && glm::all(glm::lessThan(glm::abs(sb - run_s), glm::vec2(SAME))) &&
            std::abs(tb.x - run_t.y) < SAME) {
            run_t.y = tb.y;
            continue;
        }
        flush();
        run_s = sb;
        run_t = tb;
    }
    flush();
}

}  // namespace engine
