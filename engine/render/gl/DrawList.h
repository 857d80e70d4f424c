#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

namespace engine {

class Texture;

/// One corner of a quad, in the pass's world space.
struct DrawVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255};
};

/// What the stencil does for a batch. Masks count into the stencil (incremented where a mask
/// covers, decremented to take it out again), so overlapping masks form their union.
enum class StencilMode { Off, AddMask, RemoveMask, VisibleInside, VisibleOutside };

/// Everything that must match for two quads to share one draw call.
struct DrawState {
    const Texture* texture = nullptr;  // nullptr draws the missing-texture placeholder
    StencilMode stencil = StencilMode::Off;
    float alphaCutoff = 0.0f;  // texels at or below are discarded (masks use their cut-off)
    /// Every texel and the tint are opaque: drawn without blending, nearest first, hiding
    /// what lies behind from the pixel work.
    bool opaque = false;
    bool operator==(const DrawState&) const = default;
};

/// A run of consecutive quads drawn with one call.
struct DrawBatch {
    DrawState state;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

/// A camera or canvas: its transform, what it clears first and its batches.
struct DrawPass {
    glm::mat4 viewProjection{1.0f};
    bool clearColor = false;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    bool clearStencil = false;
    bool hasOpaque = false;    // some batch is opaque: the pass needs the depth buffer
    bool usesStencil = false;  // some batch masks or is masked: the pass needs the stencil buffer
    /// Every quad's corners share one clip-space w (it lies parallel to the screen, or the pass
    /// is orthographic): linear interpolation across the screen then equals perspective-correct.
    bool affine = true;
    std::size_t firstBatch = 0;
    std::size_t batchCount = 0;
};

/// The quads of one frame in drawing order, merged into batches. Filled on the CPU, then
/// uploaded into one vertex buffer and drawn pass by pass.
class DrawList {
public:
    void Clear();
    void BeginPass(const glm::mat4& view_projection, bool clear_color, const glm::vec4& color, bool clear_stencil);
    /// Corners in the order bottom-left, bottom-right, top-right, top-left (any convex order works).
    /// A quad whose corners lie at different clip-space w makes its pass perspective (not affine).
    void AddQuad(const DrawState& state, const DrawVertex (&corners)[4]);
    /// Closes the open batch so the next quad starts a new draw call (a stencil change in between).
    void Break() { m_open = false; }
    /// Whether some pass draws with the stencil (masks), so the frame needs a stencil buffer.
    bool UsesStencil() const { return m_usesStencil; }

    const std::vector<DrawVertex>& GetVertices() const { return m_vertices; }
    const std::vector<DrawBatch>& GetBatches() const { return m_batches; }
    const std::vector<DrawPass>& GetPasses() const { return m_passes; }
    std::size_t GetQuadCount() const { return m_vertices.size() / 4; }

private:
    /// Whether the corners' clip-space w agree within a small relative tolerance.
    bool ShareOneW(const DrawVertex (&corners)[4]) const;

    std::vector<DrawVertex> m_vertices;
    std::vector<DrawBatch> m_batches;
    std::vector<DrawPass> m_passes;
    glm::vec4 m_clipW{0.0f, 0.0f, 0.0f, 1.0f};  // the open pass's view-projection row giving w
    bool m_open = false;
    bool m_usesStencil = false;
};

}  // namespace engine
