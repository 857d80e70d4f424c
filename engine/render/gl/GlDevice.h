#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine {

class DrawList;
class Log;
struct DrawBatch;
struct DrawPass;

/// The GL state the renderer draws with: a sprite, a plain-colour and a mask shader, one dynamic vertex
/// buffer, a quad index buffer and the texture cache. Needs the context current for its
/// whole life. Each shader comes twice: interpolating perspective-correctly, and linearly
/// across the screen for the passes whose quads all lie parallel to it (cheaper per pixel on
/// a software rasteriser, and the same picture there); each pass draws with the one it needs.
/// Within a pass, opaque batches are drawn first, nearest first, with depth writes; the rest
/// follow in order, tested against them (with no depth buffer, everything goes in order).
///
/// Programs are linked once and kept by the program cache for the next run when it has a folder.
///
/// A window may come without depth and stencil buffers (a software rasteriser draws plain
/// quads faster then). A frame with masks is then drawn into a target of its own with both,
/// and its picture copied into the window.
class GlDevice {
public:
    /// `program_folder`: where linked programs are kept between runs (none: compiled every run).
    explicit GlDevice(const Log& log, std::optional<std::filesystem::path> program_folder = std::nullopt);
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

private:
    struct Program {
        const char* fragmentShader = nullptr;
        bool affine = false;  // interpolates linearly across the screen
        unsigned int id = 0;  // 0 until first needed
        int viewProjection = -1;
        int depth = -1;
        int alphaCutoff = -1;
    };
    /// The three shaders with one way of interpolating.
    struct Family {
        Program sprite;
        Program mask;
        Program solid;  // plain white textures
    };

    static void Describe(Family& family, bool affine);
    /// The shaders the pass draws with: the affine ones where it allows and the context has them.
    Family& FamilyOf(const DrawPass& pass);
    /// The program, built on first use.
    Program& Ready(Program& program);
    void Upload(const DrawList& list);
    /// Binds the window, or the masks' target when the list needs a stencil the window lacks;
    /// returns whether it bound the target.
    bool BindTarget(const DrawList& list, glm::ivec2 size);
    void ApplyStencil(int mode);
    void Clear(const DrawPass& pass);
    void Use(const Program& program, const DrawPass& pass);
    int DrawOne(const engine::DrawBatch& batch, const DrawPass& pass, Family& family, float depth);

    GlTextureCache m_textures;
    GlProgramCache m_programs;
    Family m_perspective;
    Family m_affine;
    const Program* m_used = nullptr;  // in the pass being drawn
    unsigned int m_bound = 0;
    int m_stencil = -1;
    float m_cutoff = -1.0f;
    unsigned int m_vao = 0;
    unsigned int m_vertexBuffer = 0;
    unsigned int m_indexBuffer = 0;
    unsigned int m_maskFramebuffer = 0;  // colour, depth and stencil, made when first needed
    unsigned int m_maskColor = 0;
    unsigned int m_maskDepthStencil = 0;
    glm::ivec2 m_maskSize{0};
    unsigned int m_copyFramebuffer = 0;
    unsigned int m_copyColor = 0;
    glm::ivec2 m_copySize{0};
    std::size_t m_indexedQuads = 0;
    bool m_windowHasStencil = false;
    bool m_windowHasDepth = false;
    bool m_hasStencil = false;  // of what is being drawn into
    bool m_hasDepth = false;
    bool m_desktop = true;
    bool m_noperspective = true;  // GLSL ES has linear interpolation only by an extension
};

}  // namespace engine
