#include "engine/render/gl/QuadGeometry.h"

#include <algorithm>
#include <array>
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

namespace {

/// A rectangle of a quad over parameters s and t, and the points where the edges of the
/// pieces above and below end on its own edges.
struct Piece {
    glm::vec2 s, t;
    bool opaque = false;
    std::array<float, 2> below{}, above{};  // s of the points on the bottom and top edges
    int belowCount = 0, aboveCount = 0;
};

/// The pieces of one quad: its opaque rows and the runs of bands above and below them.
struct Pieces {
    std::array<Piece, 2 * TextureCoverage::BANDS + 1> items;
    std::size_t count = 0;
    void Add(const Piece& piece) { items[count++] = piece; }
    Piece* begin() { return items.data(); }
    Piece* end() { return items.data() + count; }
};

void AddPoint(std::array<float, 2>& points, int& count, float s, glm::vec2 range) {
    if (s > range.x && s < range.y && count < 2) points[static_cast<std::size_t>(count++)] = s;
}

/// Where two pieces meet along a t, the ends of each one's edge inside the other's become
/// corners of both, so no corner sits in the middle of a neighbour's edge (a T-junction,
/// which can leave single pixels unpainted along the seam).
void ShareCorners(Pieces& pieces) {
    for (Piece& lower : pieces)
        for (Piece& upper : pieces) {
            if (lower.t.y != upper.t.x) continue;
            AddPoint(lower.above, lower.aboveCount, upper.s.x, lower.s);
            AddPoint(lower.above, lower.aboveCount, upper.s.y, lower.s);
            AddPoint(upper.below, upper.belowCount, lower.s.x, upper.s);
            AddPoint(upper.below, upper.belowCount, lower.s.y, upper.s);
        }
}

glm::vec2 At(const glm::vec2 (&c)[4], glm::vec2 p) { return glm::mix(glm::mix(c[0], c[1], p.x), glm::mix(c[3], c[2], p.x), p.y); }

/// The corner of `quad` at parameters `p`, its texture coordinates with it.
void Corner(const LocalQuad& quad, glm::vec2 p, LocalQuad& out, int k) {
    out.position[k] = At(quad.position, p);
    out.uv[k] = At(quad.uv, p);
}

/// The piece as one quad, or, with points on its edges, as quads and triangles (a quad with
/// its last corner repeated) zipped between its bottom and top edges: every stretch of either
/// edge is the side of one of them, and they meet only corner to corner.
void EmitPiece(const LocalQuad& quad, const Piece& piece, std::vector<CoveredQuad>& out) {
    std::array<float, 4> bottom{piece.s.x}, top{piece.s.x};
    std::size_t m = 1, k = 1;
    for (int i = 0; i < piece.belowCount; ++i) bottom[m++] = piece.below[static_cast<std::size_t>(i)];
    for (int i = 0; i < piece.aboveCount; ++i) top[k++] = piece.above[static_cast<std::size_t>(i)];
    bottom[m++] = piece.s.y;
    top[k++] = piece.s.y;
    std::sort(bottom.begin(), bottom.begin() + static_cast<std::ptrdiff_t>(m));
    std::sort(top.begin(), top.begin() + static_cast<std::ptrdiff_t>(k));
    const float t0 = piece.t.x, t1 = piece.t.y;
    std::size_t i = 0, j = 0;
    while (i + 1 < m || j + 1 < k) {
        CoveredQuad part{{}, piece.opaque};
        Corner(quad, {bottom[i], t0}, part.quad, 0);
        if (i + 1 < m && j + 1 < k) {
            Corner(quad, {bottom[i + 1], t0}, part.quad, 1);
            Corner(quad, {top[j + 1], t1}, part.quad, 2);
            Corner(quad, {top[j], t1}, part.quad, 3);
            ++i;
            ++j;
        } else {
            const bool along_bottom = i + 1 < m;
            Corner(quad, along_bottom ? glm::vec2(bottom[i + 1], t0) : glm::vec2(top[j + 1], t1), part.quad, 1);
            Corner(quad, {top[j], t1}, part.quad, 2);
            part.quad.position[3] = part.quad.position[2];
            part.quad.uv[3] = part.quad.uv[2];
            if (along_bottom) ++i;
            else ++j;
        }
        out.push_back(part);
    }
}

/// The see-through part of `quad` over parameters s and t, cut band by band to the texture's
/// visible columns.
void AddBanded(const LocalQuad& quad, glm::vec2 s, glm::vec2 t, const TextureCoverage& coverage, Pieces& out) {
    const glm::vec2* uv = quad.uv;
    constexpr float SAME = 1e-6f;
    // Neighbouring bands that keep the same columns stay one piece.
    glm::vec2 run_s(1.0f, 0.0f), run_t(1.0f, 0.0f);
    auto flush = [&] {
        if (run_s.x < run_s.y && run_t.x < run_t.y) out.Add({run_s, run_t, false});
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

}  // namespace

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
    Pieces pieces;
    if (solid.x >= solid.y) {
        AddBanded(quad, s, t, coverage, pieces);
    } else {
        pieces.Add({s, solid, true});
        if (t.x < solid.x) AddBanded(quad, s, {t.x, solid.x}, coverage, pieces);
        if (solid.y < t.y) AddBanded(quad, s, {solid.y, t.y}, coverage, pieces);
    }
    ShareCorners(pieces);
    for (const Piece& piece : pieces) EmitPiece(quad, piece, out);
}

}  // namespace engine
