#include "engine/render/gl/OverdrawCut.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float SAME_W = 1e-4f;  // relative: corners within this share one plane facing the eye

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Positive when the corners run anticlockwise on the screen.
template <class Corners>
float SignedArea(const Corners& corners, std::size_t n) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < n; ++i) twice += Cross(corners[i].pixel, corners[(i + 1) % n].pixel);
    return twice * 0.5f;
}

template <class Corners>
float Area(const Corners& corners, std::size_t n) {
    return std::abs(SignedArea(corners, n));
}

template <class Corners>
glm::vec4 Box(const Corners& corners, std::size_t n) {
    glm::vec4 box(corners[0].pixel, corners[0].pixel);
    for (std::size_t i = 1; i < n; ++i)
        box = {std::min(box.x, corners[i].pixel.x), std::min(box.y, corners[i].pixel.y), std::max(box.z, corners[i].pixel.x),
               std::max(box.w, corners[i].pixel.y)};
    return box;
}

bool Overlap(const glm::vec4& a, const glm::vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

bool IsMask(StencilMode mode) { return mode == StencilMode::AddMask || mode == StencilMode::RemoveMask; }

}  // namespace

bool OverdrawCut::Project(const std::vector<DrawVertex>& vertices, std::size_t q, Projected& out) const {
    float w0 = 0.0f;
    for (std::size_t i = 0; i < 4; ++i) {
        const DrawVertex& v = vertices[q * 4 + i];
        const glm::vec4 clip = m_viewProjection * glm::vec4(v.position, 1.0f);
        if (clip.w <= 0.0f) return false;
        if (i == 0) w0 = clip.w;
        if (std::abs(clip.w - w0) > SAME_W * w0) return false;
        out.corners[i] = {v, (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * m_screen};
    }
    return true;
}

void OverdrawCut::FindOccluders(const DrawList& pass) {
    m_occluders.clear();
    for (const DrawBatch& batch : pass.GetBatches()) {
        if (!batch.state.opaque || batch.state.stencil != StencilMode::Off) continue;
        for (std::size_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
            const Projected& projected = m_projected[q];
            if (!projected.flat || projected.Area() < MIN_OCCLUDER_PIXELS) continue;
            const Corner(&corners)[4] = projected.corners;
            const float winding = projected.signedArea > 0.0f ? 1.0f : -1.0f;
            Occluder o;
            o.quad = q;
            o.box = Box(corners, 4);
            for (int i = 0; i < 4; ++i) {
                const glm::vec2 edge = corners[(i + 1) % 4].pixel - corners[i].pixel;
                const float length = glm::length(edge);
                if (length < 1e-3f) continue;  // a triangle repeats its last corner
                o.from[o.edges] = corners[i].pixel;
                o.direction[o.edges++] = edge / length * winding;
            }
            m_occluders.push_back(o);
        }
    }
}

bool OverdrawCut::Inside(const Piece& piece, const Occluder& occluder) {
    constexpr float ON_EDGE = 1e-3f;  // pixels
    for (int e = 0; e < occluder.edges; ++e)
        for (const Corner& c : piece)
            if (Cross(occluder.direction[e], c.pixel - occluder.from[e]) < -ON_EDGE) return false;
    return true;
}

bool OverdrawCut::Subtract(const Piece& piece, const Occluder& occluder) {
    // What lies outside each inset edge is kept; what is inside all of them is hidden.
    const std::size_t first = m_next.size();
    m_inside = piece;
    for (int e = 0; e < occluder.edges; ++e) {
        const glm::vec2 from = occluder.from[e], direction = occluder.direction[e];
        auto depth = [&](const Corner& c) { return Cross(direction, c.pixel - from) - INSET_PIXELS; };
        m_input.swap(m_inside);
        m_inside.clear();
        m_outside.clear();
        for (std::size_t i = 0; i < m_input.size(); ++i) {
            const Corner& p = m_input[i];
            const Corner& q = m_input[(i + 1) % m_input.size()];
            const float dp = depth(p), dq = depth(q);
            if (dp >= 0.0f) m_inside.push_back(p);
            if (dp <= 0.0f) m_outside.push_back(p);
            if ((dp > 0.0f && dq < 0.0f) || (dp < 0.0f && dq > 0.0f)) {
                const float t = dp / (dp - dq);
                const Corner c{{glm::mix(p.vertex.position, q.vertex.position, t), glm::mix(p.vertex.uv, q.vertex.uv, t),
                                glm::u8vec4(glm::round(glm::mix(glm::vec4(p.vertex.color), glm::vec4(q.vertex.color), t)))},
                               glm::mix(p.pixel, q.pixel, t)};
                m_inside.push_back(c);
                m_outside.push_back(c);
            }
        }
        if (m_inside.size() < 3 || Area(m_inside, m_inside.size()) <= 0.0f) {
            m_next.resize(first);  // the piece misses the inset occluder
            return false;
        }
        if (m_outside.size() >= 3 && Area(m_outside, m_outside.size()) > 0.0f && !Inside(m_outside, occluder))
            m_next.push_back(m_outside);
    }
    return true;
}

bool OverdrawCut::Cut(std::size_t q, const Corner (&corners)[4]) {
    m_pieces.assign(1, Piece(corners, corners + 4));
    bool cut = false;
    const auto later = std::upper_bound(m_occluders.begin(), m_occluders.end(), q,
                                        [](std::size_t quad, const Occluder& o) { return quad < o.quad; });
    for (auto o = later; o != m_occluders.end() && !m_pieces.empty() && m_pieces.size() < MAX_PIECES; ++o) {
        m_next.clear();
        for (const Piece& piece : m_pieces) {
            if (Overlap(Box(piece, piece.size()), o->box) && Subtract(piece, *o)) cut = true;
            else m_next.push_back(piece);
        }
        m_pieces.swap(m_next);
    }
    return cut;
}

void OverdrawCut::Emit(const DrawState& state, const Piece& piece, DrawList& out) const {
    // Fanned from the first corner, two triangles a quad (a triangle repeats its last corner).
    const std::size_t n = piece.size();
    for (std::size_t i = 1; i + 1 < n; i += 2) {
        const DrawVertex quad[4] = {piece[0].vertex, piece[i].vertex, piece[i + 1].vertex, piece[std::min(i + 2, n - 1)].vertex};
        out.AddQuad(state, quad);
    }
}

void OverdrawCut::Copy(const DrawList& pass, glm::vec2 screen, DrawList& out) {
    if (pass.GetPasses().empty()) return;
    m_viewProjection = pass.GetPasses().front().viewProjection;
    m_screen = screen;
    const auto& vertices = pass.GetVertices();
    m_projected.resize(pass.GetQuadCount());
    for (std::size_t q = 0; q < m_projected.size(); ++q) {
        Projected& p = m_projected[q];
        p.flat = Project(vertices, q, p);
        p.signedArea = p.flat ? SignedArea(p.corners, 4) : 0.0f;
    }
    FindOccluders(pass);
    for (const DrawBatch& batch : pass.GetBatches()) {
        for (std::size_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
            const DrawVertex quad[4] = {vertices[q * 4], vertices[q * 4 + 1], vertices[q * 4 + 2], vertices[q * 4 + 3]};
            const Projected& p = m_projected[q];
            if (IsMask(batch.state.stencil) || m_occluders.empty() || q >= m_occluders.back().quad || !p.flat ||
                p.Area() < MIN_SUBJECT_PIXELS || !Cut(q, p.corners)) {
                out.AddQuad(batch.state, quad);
                continue;
            }
            for (const Piece& piece : m_pieces) Emit(batch.state, piece, out);
        }
    }
}

}  // namespace engine
