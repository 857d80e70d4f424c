#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::DrawFrame(const RenderFrame& frame) { m_last = &frame; }

void NullRenderer::DrawScreenTexture(const Texture& texture, const glm::vec4& color) { m_calls.push_back({&texture, color}); }

void NullRenderer::Present() {
    m_presentedCalls.swap(m_calls);
    m_calls.clear();
    ++m_presented;
}

Bitmap NullRenderer::ReadPixels(int, int, int width, int height) {
    return Bitmap(width < 0 ? 0 : width, height < 0 ? 0 : height);
}

}  // namespace engine
