#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// Draws nothing; keeps the last frame and the immediate-mode calls so tests can look at
/// what would have been drawn. Read pixels are transparent black.
class NullRenderer : public Renderer {
public:
    struct ScreenTextureCall {
        const Texture* texture;
        glm::vec4 color;
    };

    void DrawFrame(const RenderFrame& frame) override;
    void DrawScreenTexture(const Texture& texture, const glm::vec4& color) override;
    void Present() override;
    Bitmap ReadPixels(int x, int y, int width, int height) override;

    /// The frame drawn last (the world's own, valid until its next frame is collected).
    const RenderFrame& LastFrame() const { return m_last ? *m_last : m_empty; }
    /// Immediate-mode calls of the last presented frame.
    const std::vector<ScreenTextureCall>& LastScreenTextures() const { return m_presentedCalls; }
    long FramesPresented() const { return m_presented; }

private:
    const RenderFrame* m_last = nullptr;
    RenderFrame m_empty;
    std::vector<ScreenTextureCall> m_calls;
    std::vector<ScreenTextureCall> m_presentedCalls;
    long m_presented = 0;
};

}  // namespace engine
