#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include "engine/render/gl/DrawList.h"
#include "engine/render/gl/DrawListBuilder.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/text/FontLibrary.h"

namespace engine {

GlRenderer::GlRenderer(SwapBuffers swap_buffers, DrawableSize drawable_size, std::optional<std::filesystem::path> program_folder)
    : m_swapBuffers(std::move(swap_buffers)),
      m_drawableSize(std::move(drawable_size)),
      m_fonts(std::make_unique<FontLibrary>(m_log)),
      m_device(std::make_unique<GlDevice>(m_log, std::move(program_folder))),
      m_builder(std::make_unique<DrawListBuilder>(*m_fonts)),
      m_list(std::make_unique<DrawList>()) {}

GlRenderer::~GlRenderer() { SetCountFragments(false); }

void GlRenderer::SetCountFragments(bool count) {
    if (count && !m_fragmentQuery && epoxy_is_desktop_gl()) glGenQueries(1, &m_fragmentQuery);
    if (!count && m_fragmentQuery) {
        glDeleteQueries(1, &m_fragmentQuery);
        m_fragmentQuery = 0;
    }
}

int GlRenderer::Execute(glm::ivec2 viewport) {
    if (!m_fragmentQuery) return m_device->Execute(*m_list, viewport);
    glBeginQuery(GL_SAMPLES_PASSED, m_fragmentQuery);
    const int calls = m_device->Execute(*m_list, viewport);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 passed = 0;
    glGetQueryObjectui64v(m_fragmentQuery, GL_QUERY_RESULT, &passed);
    m_fragments += passed;
    return calls;
}

glm::ivec2 GlRenderer::Viewport(const RenderFrame* frame) const {
    glm::ivec2 size = m_drawableSize ? m_drawableSize() : glm::ivec2(0);
    if ((size.x <= 0 || size.y <= 0) && frame) size = {frame->screenWidth, frame->screenHeight};
    return glm::max(size, glm::ivec2(1));
}

void GlRenderer::DrawFrame(const RenderFrame& frame) {
    const glm::ivec2 viewport = Viewport(&frame);
    m_builder->Build(frame, glm::vec2(viewport), *m_list);
    m_drawCalls += Execute(viewport);
    m_shown = false;
}

void GlRenderer::DrawScreenTexture(const Texture& texture, const glm::vec4& color) {
    m_builder->BuildScreenTexture(texture, color, *m_list);
    m_drawCalls += Execute(Viewport(nullptr));
    m_shown = false;
}

void GlRenderer::Present() {
    if (m_keepShownFrame) m_device->KeepCopy(Viewport(nullptr));
    // The driver draws late, often inside the swap; finishing first lets a paced swap show the
    // picture on its tick instead of after work that varies from frame to frame.
    glFinish();
    if (m_swapBuffers) m_swapBuffers();
    m_shown = true;
    m_copied = m_keepShownFrame;
    m_lastDrawCalls = m_drawCalls;
    m_drawCalls = 0;
    m_lastFragments = m_fragments;
    m_fragments = 0;
    m_builder->EndFrame();
    m_device->EndFrame();
}

Bitmap GlRenderer::ReadPixels(int x, int y, int width, int height) {
    return m_device->ReadPixels(x, y, width, height, m_shown && m_copied);
}

std::string GlRenderer::DescribeContext() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "no OpenGL") + " (" + (renderer ? renderer : "unknown renderer") + ")";
}

}  // namespace engine
