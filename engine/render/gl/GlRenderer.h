#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

class DrawList;
class DrawListBuilder;
class FontLibrary;
class GlDevice;

/// The OpenGL 3.3 core backend (only calls GLES 3 also has). It draws into whatever context
/// is current: the window layer creates the context first, keeps it current on this thread,
/// and shows the frame when Present calls `swap_buffers`.
class GlRenderer : public Renderer {
public:
    using SwapBuffers = std::function<void()>;
    /// The drawable's size in pixels (it can differ from the window's size on high-DPI screens).
    using DrawableSize = std::function<glm::ivec2()>;

    /// Throws std::runtime_error when the context cannot build the sprite shader.
    /// `program_folder`: where the linked shaders are kept from one run to the next (none: each
    /// run compiles them).
    GlRenderer(SwapBuffers swap_buffers, DrawableSize drawable_size,
               std::optional<std::filesystem::path> program_folder = std::nullopt);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void DrawFrame(const RenderFrame& frame) override;
    void DrawScreenTexture(const Texture& texture, const glm::vec4& color) override;
    void Present() override;
    Bitmap ReadPixels(int x, int y, int width, int height) override;

    /// Draw calls issued since the previous Present (the whole of the last frame once it is shown).
    int GetLastDrawCalls() const { return m_lastDrawCalls; }
    /// Keeps a copy of each frame as it is shown, so ReadPixels after Present reads that frame
    /// on every driver (without it, a read after the swap relies on the driver keeping the
    /// back buffer, as Mesa does). Costs one copy a frame: switch it on for screenshots only.
    void SetKeepShownFrame(bool keep) { m_keepShownFrame = keep; }
    /// Counts the fragments that pass the tests each frame with a samples-passed query (desktop
    /// GL only). Reading the count waits for the frame to finish: for measurements only.
    void SetCountFragments(bool count);
    /// Fragments the last shown frame wrote (0 unless counting).
    std::uint64_t GetLastFragments() const { return m_lastFragments; }
    /// Missing textures and fonts are reported here (stderr unless a sink is set).
    Log& GetLog() { return m_log; }

    /// "<GL_VERSION> (<GL_RENDERER>)" of the current context, for messages about the driver.
    static std::string DescribeContext();

private:
    glm::ivec2 Viewport(const RenderFrame* frame) const;
    /// Execute, inside the fragment query when counting.
    int Execute(glm::ivec2 viewport);

    SwapBuffers m_swapBuffers;
    DrawableSize m_drawableSize;
    Log m_log;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<GlDevice> m_device;
    std::unique_ptr<DrawListBuilder> m_builder;
    std::unique_ptr<DrawList> m_list;
    int m_drawCalls = 0;
    int m_lastDrawCalls = 0;
    unsigned int m_fragmentQuery = 0;  // 0: not counting
    std::uint64_t m_fragments = 0;
    std::uint64_t m_lastFragments = 0;
    bool m_shown = false;  // presented since the last drawing
    bool m_keepShownFrame = false;
    bool m_copied = false;  // the shown frame was copied aside
};

}  // namespace engine
