#include "engine/render/gl/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Corners whose w differ by less than this share of w shift the interpolated values by less
// than that share of their range: far below a texel.
constexpr float W_TOLERANCE = 1e-4f;

}  // namespace

void DrawList::Clear() {
    m_vertices.clear();
    m_batches.clear();
    m_passes.clear();
    m_open = false;
    m_usesStencil = false;
}

void DrawList::BeginPass(const glm::mat4& view_projection, bool clear_color, const glm::vec4& color, bool clear_stencil) {
    DrawPass pass;
    pass.viewProjection = view_projection;
    pass.clearColor = clear_color;
    pass.color = color;
    pass.clearStencil = clear_stencil;
    pass.firstBatch = m_batches.size();
    m_passes.push_back(pass);
    m_clipW = {view_projection[0][3], view_projection[1][3], view_projection[2][3], view_projection[3][3]};
    m_open = false;
}

bool DrawList::ShareOneW(const DrawVertex (&corners)[4]) const {
    const float first = glm::dot(m_clipW, glm::vec4(corners[0].position, 1.0f));
    for (int i = 1; i < 4; ++i) {
        const float w = glm::dot(m_clipW, glm::vec4(corners[i].position, 1.0f));
        if (std::abs(w - first) > W_TOLERANCE * std::max(std::abs(w), std::abs(first))) return false;
    }
    return true;
}

void DrawList::AddQuad(const DrawState& state, const DrawVertex (&corners)[4]) {
    if (m_passes.empty()) BeginPass(glm::mat4(1.0f), false, glm::vec4(0.0f), false);
    DrawPass& pass = m_passes.back();
    if (!m_open || m_batches.back().state != state) {
        DrawBatch batch;
        batch.state = state;
        batch.firstQuad = static_cast<std::uint32_t>(GetQuadCount());
        m_batches.push_back(batch);
        ++pass.batchCount;
        pass.hasOpaque = pass.hasOpaque || state.opaque;
        pass.usesStencil = pass.usesStencil || state.stencil != StencilMode::Off;
        m_usesStencil = m_usesStencil || pass.usesStencil;
        m_open = true;
    }
    pass.affine = pass.affine && ShareOneW(corners);
    ++m_batches.back().quadCount;
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
}

}  // namespace engine
