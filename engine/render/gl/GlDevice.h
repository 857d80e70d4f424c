#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine {

class DrawList;
class Log;
struct DrawBatch;
struct DrawPass;

/// The GL state the renderer draws with: a sprite, a plain-colour and a mask shader, one dynamic vertex
/// buffer, a quad index buffer and the texture cache. Needs the context current for its
/// whole life. Within a pass, opaque batches are drawn first, nearest first, with depth
/// writes; the rest follow in order, tested against them (with no depth buffer, everything
/// goes in order).
class GlDevice {
public:
    explicit GlDevice(const Log& log);
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    /// Draws the list into the default framebuffer; returns the number of draw calls.
    int Execute(const DrawList& list, glm::ivec2 viewport);
    /// Copies the finished frame aside (before it is shown), for reads after the swap.
    void KeepCopy(glm::ivec2 size);
    /// Pixels of the back buffer, or of the kept copy when `from_copy`.
    Bitmap ReadPixels(int x, int y, int width, int height, bool from_copy);
    void EndFrame() { m_textures.EndFrame(); }
    /// Whether the framebuffer has a stencil buffer for sprite masks.
    bool HasStencil() const { return m_hasStencil; }

private:
    struct Program {
        const char* fragmentShader = nullptr;
        unsigned int id = 0;  // 0 until first needed
        int viewProjection = -1;
        int depth = -1;
        int alphaCutoff = -1;
    };

    /// The program, built on first use.
    Program& Ready(Program& program);
    void Upload(const DrawList& list);
    void ApplyStencil(int mode);
    void Clear(const DrawPass& pass);
    void Use(const Program& program, const DrawPass& pass);
    int DrawOne(const engine::DrawBatch& batch, const DrawPass& pass, float depth);

    GlTextureCache m_textures;
    Program m_sprite;
    Program m_mask;
    Program m_solid;                  // plain white textures
    const Program* m_used = nullptr;  // in the pass being drawn
    unsigned int m_bound = 0;
    int m_stencil = -1;
    float m_cutoff = -1.0f;
    unsigned int m_vao = 0;
    unsigned int m_vertexBuffer = 0;
    unsigned int m_indexBuffer = 0;
    unsigned int m_copyFramebuffer = 0;
    unsigned int m_copyColor = 0;
    glm::ivec2 m_copySize{0};
    std::size_t m_indexedQuads = 0;
    bool m_hasStencil = false;
    bool m_hasDepth = false;
    bool m_desktop = true;
};

}  // namespace engine
