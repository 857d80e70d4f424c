#include "engine/render/gl/DrawList.h"

namespace engine {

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
    m_open = false;
}

void DrawList::AddQuad(const DrawState& state, const DrawVertex (&corners)[4]) {
    if (m_passes.empty()) BeginPass(glm::mat4(1.0f), false, glm::vec4(0.0f), false);
    if (!m_open || m_batches.back().state != state) {
        DrawBatch batch;
        batch.state = state;
        batch.firstQuad = static_cast<std::uint32_t>(GetQuadCount());
        m_batches.push_back(batch);
        ++m_passes.back().batchCount;
        DrawPass& pass = m_passes.back();
        pass.hasOpaque = pass.hasOpaque || state.opaque;
        pass.usesStencil = pass.usesStencil || state.stencil != StencilMode::Off;
        m_usesStencil = m_usesStencil || pass.usesStencil;
        m_open = true;
    }
    ++m_batches.back().quadCount;
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
}

}  // namespace engine
