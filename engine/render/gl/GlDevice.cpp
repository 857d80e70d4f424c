/*
 * Draws a DrawList through OpenGL or OpenGL ES. Execute chooses the framebuffer, uploads the quads
 * of all passes at once, then clears and draws pass by pass, with opaque batches going first where
 * a depth buffer exists. DrawOne sends only state that differs from what m_used, m_bound,
 * m_stencil and m_cutoff remember, so code that changes such GL state must reset the matching
 * member. Shader programs are built on first use by Ready, from the program cache or from source.
 * A current GL context is needed from construction to destruction.
 */
#include "engine/render/gl/GlDevice.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/DrawList.h"

namespace engine {

namespace {

// Written for GLSL 3.30 and GLSL ES 3.00 alike; only the header differs. INTERPOLATION is
// smooth (perspective-correct) or noperspective (linear across the screen), from the header.
constexpr const char* VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uDepth;
INTERPOLATION out vec2 vUv;
INTERPOLATION out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    vec4 clip = uViewProjection * vec4(aPosition, 1.0);
    // The depth test stands for the drawing order (one depth a batch), not for distance.
    gl_Position = vec4(clip.xy, uDepth * clip.w, clip.w);
}
)";

// Sprites: no discard, so a software rasteriser can test depth before shading.
constexpr const char* FRAGMENT_SHADER = R"(
INTERPOLATION in vec2 vUv;
INTERPOLATION in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Plain colour: quads of a plain white texture need no sampling, the costliest part of a
// software rasteriser's fragment work.
constexpr const char* SOLID_FRAGMENT_SHADER = R"(
INTERPOLATION in vec2 vUv;
INTERPOLATION in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Masks: only texels above the cut-off count into the stencil.
constexpr const char* MASK_FRAGMENT_SHADER = R"(
INTERPOLATION in vec2 vUv;
INTERPOLATION in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaCutoff;
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    if (color.a <= uAlphaCutoff) discard;
    fragColor = color;
}
)";

// These modes write the stencil and need the shader with the cut-off; the others only test the
// stencil or ignore it.
bool IsMask(StencilMode mode) { return mode == StencilMode::AddMask || mode == StencilMode::RemoveMask; }

// The caller owns the returned shader. A failure deletes it and throws with the driver's log, cut
// to the buffer's size.
GLuint Compile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("sprite shader does not compile: ") + log);
    }
    return shader;
}

// GLSL ES 3.00 has no noperspective qualifier of its own; desktop GLSL 3.30 does.
constexpr const char* NOPERSPECTIVE_EXTENSION = "GL_NV_shader_noperspective_interpolation";

// The order of the lines is fixed by GLSL: #version has to come first, and #extension before
// anything that is not a preprocessor line, so before the precision statement.
std::string Header(bool desktop, bool affine) {
    std::string header = desktop ? "#version 330 core\n" : "#version 300 es\n";
    if (affine && !desktop) header += std::string("#extension ") + NOPERSPECTIVE_EXTENSION + " : require\n";
    header += affine ? "#define INTERPOLATION noperspective\n" : "#define INTERPOLATION smooth\n";
    // ES fragment shaders have no default precision for float and do not compile without one.
    if (!desktop) header += "precision mediump float;\n";
    return header;
}

// Compiles and links the sources; `cache` may ask the driver to keep the binary.
GLuint Link(const std::string& vertex, const std::string& fragment, const GlProgramCache& cache) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Has to precede the link, as a request to keep the binary takes effect only when the program
    // is linked.
    cache.Prepare(program);
    glLinkProgram(program);
    // An attached shader is only marked here and goes away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("sprite shader does not link: ") + log);
    }
    return program;
}

// Whether the default framebuffer has a depth (GL_DEPTH) or stencil (GL_STENCIL) buffer with
// at least one bit (`size_query` is the matching ..._SIZE parameter).
bool FramebufferHas(GLenum attachment, GLenum size_query) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // With no attachment there is no size to ask for; the query below would raise a GL error.
    if (type == GL_NONE) return false;
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, size_query, &bits);
    return bits > 0;
}

}  // namespace

GlDevice::GlDevice(const Log& log, std::optional<std::filesystem::path> program_folder)
    : m_textures(log), m_programs(std::move(program_folder), log) {
    m_desktop = epoxy_is_desktop_gl();
    // Without the qualifier, FamilyOf gives affine passes the perspective programs.
    m_noperspective = m_desktop || epoxy_has_gl_extension(NOPERSPECTIVE_EXTENSION);
    Describe(m_perspective, false);
    Describe(m_affine, true);
    // The sprite shader the common pass draws with now, so a context that cannot build it
    // fails at once; the others when first drawn with, as a software rasteriser pays for
    // every program it compiles.
    Ready(FamilyOf(DrawPass{}).sprite);

    glGenVertexArrays(1, &m_vao);
    // The attribute layout and the index buffer binding set up below are recorded in this vertex
    // array, so later binding it alone restores them.
    glBindVertexArray(m_vao);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);  // part of the vertex array's state
    constexpr GLsizei stride = sizeof(DrawVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, color)));

    // Asked once: BindTarget uses the answers each frame to decide whether the window will do.
    m_windowHasStencil = FramebufferHas(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
    m_windowHasDepth = FramebufferHas(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    glDisable(GL_DEPTH_TEST);
    // Quads of one batch share one depth, so with GL_LESS a later quad could not paint over an
    // earlier one of its own opaque batch.
    glDepthFunc(GL_LEQUAL);
    // Mirrored models and flipped quads can reverse the winding, and culling would drop them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: alpha 0.5 over 1.0 stays 1.0, where the
    // colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Zero marks objects that were never needed, such as the off-screen target of a window with its
// own stencil.
GlDevice::~GlDevice() {
    if (m_maskFramebuffer) glDeleteFramebuffers(1, &m_maskFramebuffer);
    if (m_maskColor) glDeleteRenderbuffers(1, &m_maskColor);
    if (m_maskDepthStencil) glDeleteRenderbuffers(1, &m_maskDepthStencil);
    if (m_copyFramebuffer) glDeleteFramebuffers(1, &m_copyFramebuffer);
    if (m_copyColor) glDeleteRenderbuffers(1, &m_copyColor);
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteVertexArrays(1, &m_vao);
    for (const Family* family : {&m_perspective, &m_affine})
        for (const Program* program : {&family->sprite, &family->mask, &family->solid})
            if (program->id) glDeleteProgram(program->id);
}

// Only notes the sources and the interpolation; nothing is compiled until Ready.
void GlDevice::Describe(Family& family, bool affine) {
    family.sprite.fragmentShader = FRAGMENT_SHADER;
    family.mask.fragmentShader = MASK_FRAGMENT_SHADER;
    family.solid.fragmentShader = SOLID_FRAGMENT_SHADER;
    for (Program* program : {&family.sprite, &family.mask, &family.solid}) program->affine = affine;
}

// The fallback changes no pixels by design: where all corners of a quad share one w, both
// interpolations give the same values. A perspective pass must not get the affine family, or its
// textures would slide across the quads.
GlDevice::Family& GlDevice::FamilyOf(const DrawPass& pass) { return pass.affine && m_noperspective ? m_affine : m_perspective; }

// Returns the program ready for drawing, building it if its id is still zero. It may change the
// current program, so Use has to come after it.
GlDevice::Program& GlDevice::Ready(Program& program) {
    if (program.id) return program;
    const std::string header = Header(m_desktop, program.affine);
    const std::string vertex = header + VERTEX_SHADER, fragment = header + program.fragmentShader;
    program.id = m_programs.Load(vertex, fragment);
    // Zero from the cache means no usable binary: the program is then compiled from source and
    // offered to the cache for next time.
    if (!program.id) {
        program.id = Link(vertex, fragment, m_programs);
        m_programs.Store(program.id, vertex, fragment);
    }
    program.viewProjection = glGetUniformLocation(program.id, "uViewProjection");
    program.depth = glGetUniformLocation(program.id, "uDepth");
    // Only the mask shader has this uniform; for the others the location is -1.
    program.alphaCutoff = glGetUniformLocation(program.id, "uAlphaCutoff");
    // glUniform1i acts on the current program, so it is bound first. The sampler's unit is kept by
    // the program and need not be set again.
    glUseProgram(program.id);
    glUniform1i(glGetUniformLocation(program.id, "uTexture"), 0);
    // The binding was changed behind Use's back; forgetting the last program makes Use bind and
    // send the matrix again.
    m_used = nullptr;
    return program;
}

void GlDevice::Upload(const DrawList& list) {
    const auto& vertices = list.GetVertices();
    // Needed for the index upload too: the element buffer binding belongs to the vertex array, so
    // with another one bound the indices would go elsewhere.
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // A fresh store each time lets the driver keep drawing from the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DrawVertex)), vertices.data(), GL_STREAM_DRAW);
    const std::size_t quads = list.GetQuadCount();
    // The indices follow one pattern whatever the quads are, so they are rebuilt only when a frame
    // has more quads than before.
    if (quads <= m_indexedQuads) return;
    // Starts at 1024 and doubles, so growth is rare: 3000 quads give room for 4096.
    std::size_t capacity = m_indexedQuads ? m_indexedQuads : 1024;
    while (capacity < quads) capacity *= 2;
    std::vector<GLuint> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
        const auto base = static_cast<GLuint>(q * 4);
        // Two triangles that share the diagonal from the first to the third corner, which covers
        // any convex quad.
        const GLuint quad[6] = {base, base + 1, base + 2, base + 2, base + 3, base};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    m_indexedQuads = capacity;
}

// Returns true when drawing goes to the off-screen target, and the caller then has to copy the
// picture to the window. That happens only if the list uses masks and the window has no stencil.
bool GlDevice::BindTarget(const DrawList& list, glm::ivec2 size) {
    const bool target = list.UsesStencil() && !m_windowHasStencil;
    m_hasStencil = target || m_windowHasStencil;
    // The off-screen target brings a depth buffer as well, so such a frame can draw opaque batches
    // first even if the window could not.
    m_hasDepth = target || m_windowHasDepth;
    if (!target) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    if (!m_maskFramebuffer) {
        glGenFramebuffers(1, &m_maskFramebuffer);
        glGenRenderbuffers(1, &m_maskColor);
        glGenRenderbuffers(1, &m_maskDepthStencil);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_maskFramebuffer);
    // Storage is made anew only when the size changes, otherwise last frame's buffers are reused.
    if (size != m_maskSize) {
        glBindRenderbuffer(GL_RENDERBUFFER, m_maskColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, m_maskDepthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_maskColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_maskDepthStencil);
        m_maskSize = size;
    }
    return true;
}

void GlDevice::ApplyStencil(int mode) {
    switch (static_cast<StencilMode>(mode)) {
        case StencilMode::Off:
            glDisable(GL_STENCIL_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            return;
        case StencilMode::AddMask:
        case StencilMode::RemoveMask:
            glEnable(GL_STENCIL_TEST);
            // Masks leave no colour, only counts. Modes that draw must turn colour writes on
            // again, as the cases around this one do.
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glStencilFunc(GL_ALWAYS, 0, 0xFF);
            // The third operation applies where stencil and depth test both pass. GL_INCR and
            // GL_DECR stop at the ends of the range instead of wrapping, so taking out from 0
            // leaves 0.
            glStencilOp(GL_KEEP, GL_KEEP, static_cast<StencilMode>(mode) == StencilMode::AddMask ? GL_INCR : GL_DECR);
            return;
        case StencilMode::VisibleInside:
        case StencilMode::VisibleOutside:
            glEnable(GL_STENCIL_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            // Inside: some mask counted here (0 < stencil); outside: none did.
            glStencilFunc(static_cast<StencilMode>(mode) == StencilMode::VisibleInside ? GL_LESS : GL_EQUAL, 0, 0xFF);
            // Masked quads only read the counts, so several renderers can use the same masks in
            // turn.
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            return;
    }
}

// The matrix is sent only on a switch of program, so Execute must clear m_used at each pass or a
// program would keep the previous pass's matrix.
void GlDevice::Use(const Program& program, const DrawPass& pass) {
    if (m_used == &program) return;
    glUseProgram(program.id);
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
    m_used = &program;
    // Uniforms belong to their program. A value outside the alpha range makes the next mask batch
    // send its cut-off.
    m_cutoff = -1.0f;
}

void GlDevice::Clear(const DrawPass& pass) {
    GLbitfield clear = 0;
    if (pass.clearColor) {
        glClearColor(pass.color.x, pass.color.y, pass.color.z, pass.color.w);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    const bool clear_depth = pass.hasOpaque && m_hasDepth;
    // Depth and stencil share one buffer: clearing both together is the cheaper clear.
    if (pass.clearStencil && m_hasStencil && (pass.usesStencil || clear_depth)) {
        // glClear obeys the write masks, so each buffer's mask is opened before it is cleared.
        glStencilMask(0xFF);
        glClearStencil(0);
        clear |= GL_STENCIL_BUFFER_BIT;
    }
    if (clear_depth) {
        // Execute leaves depth writes off after the opaque batches, which would turn this clear
        // into nothing.
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    // Nothing was touched so far, so the remembered stencil mode still holds.
    if (!clear) return;
    glDisable(GL_STENCIL_TEST);
    // If the last batch was a mask, colour writes are still off and the colour would not be
    // cleared.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(clear);
    // Matches the two calls above, which are what ApplyStencil does for Off.
    m_stencil = static_cast<int>(StencilMode::Off);
}

int GlDevice::DrawOne(const engine::DrawBatch& batch, const DrawPass& pass, Family& family, float depth) {
    const GLuint texture = m_textures.Get(batch.state.texture);
    const bool mask = IsMask(batch.state.stencil);
    // Masks are tested first, because even a plain white one must write the stencil through the
    // cut-off shader.
    const Program& program = Ready(mask                                           ? family.mask
                                   : m_textures.IsPlainWhite(batch.state.texture) ? family.solid
                                                                                  : family.sprite);
    Use(program, pass);
    // Sent every time, as each batch of a pass has its own depth.
    glUniform1f(program.depth, depth);
    if (texture != m_bound) {
        glBindTexture(GL_TEXTURE_2D, texture);
        m_bound = texture;
    }
    if (static_cast<int>(batch.state.stencil) != m_stencil) {
        m_stencil = static_cast<int>(batch.state.stencil);
        ApplyStencil(m_stencil);
    }
    if (mask && batch.state.alphaCutoff != m_cutoff) {
        m_cutoff = batch.state.alphaCutoff;
        glUniform1f(program.alphaCutoff, m_cutoff);
    }
    // Six indices a quad, and the last argument is a byte offset: a batch starting at quad 10
    // begins at 10 * 6 * 4 = 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstQuad) * 6 * sizeof(GLuint)));
    return 1;
}

// Returns the number of draw calls; a list without passes touches no GL state.
int GlDevice::Execute(const DrawList& list, glm::ivec2 viewport) {
    if (list.GetPasses().empty()) return 0;
    const bool target = BindTarget(list, viewport);
    glViewport(0, 0, viewport.x, viewport.y);
    glActiveTexture(GL_TEXTURE0);
    Upload(list);
    m_bound = 0;
    // No StencilMode has the value -1, so the first batch sets the stencil whatever state GL was
    // left in.
    m_stencil = -1;
    int calls = 0;
    const auto& batches = list.GetBatches();
    for (const DrawPass& pass : list.GetPasses()) {
        m_used = nullptr;
        Family& family = FamilyOf(pass);
        Clear(pass);
        const std::size_t first = pass.firstBatch, count = pass.batchCount;
        // Later batches are nearer: the depth test then keeps the drawing order.
        auto depth = [&](std::size_t b) {
            // Spreads the batches evenly between the far and near ends without touching them:
            // three batches get 0.5, 0 and -0.5. All stay in front of the cleared depth.
            return 1.0f - 2.0f * static_cast<float>(b - first + 1) / static_cast<float>(count + 1);
        };
        // Without a depth buffer every batch goes in order, the opaque ones merely unblended.
        const bool opaque_first = pass.hasOpaque && m_hasDepth;
        if (opaque_first) {
            // Opaque batches first, nearest first, so what they hide is never shaded.
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
            // Counts down with the decrement inside the test, so the unsigned index does not pass
            // below zero when `first` is 0.
            for (std::size_t b = first + count; b-- > first;)
                if (batches[b].state.opaque) calls += DrawOne(batches[b], pass, family, depth(b));
            // Blended batches are tested against the opaque ones but write no depth, as their
            // see-through texels must not hide anything.
            glDepthMask(GL_FALSE);
            glEnable(GL_BLEND);
        }
        for (std::size_t b = first; b < first + count; ++b) {
            const bool opaque = batches[b].state.opaque;
            // Already drawn by the loop above.
            if (opaque && opaque_first) continue;
            if (opaque) glDisable(GL_BLEND);
            calls += DrawOne(batches[b], pass, family, depth(b));
            if (opaque) glEnable(GL_BLEND);
        }
        // A following pass without opaque batches does not clear the depth and must not be tested
        // against this pass's values.
        glDisable(GL_DEPTH_TEST);
    }
    // A list ending in a mask would otherwise leave colour writes off for whatever draws next.
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (target) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_maskFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Source and destination have the same size, so this is a plain copy that replaces the
        // window's picture.
        glBlitFramebuffer(0, 0, viewport.x, viewport.y, 0, 0, viewport.x, viewport.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    return calls;
}

// Keeps the window's picture for a later ReadPixels. Call it while the window still holds the
// frame, since a buffer swap may leave its contents undefined.
void GlDevice::KeepCopy(glm::ivec2 size) {
    if (!m_copyFramebuffer) {
        glGenFramebuffers(1, &m_copyFramebuffer);
        glGenRenderbuffers(1, &m_copyColor);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_copyFramebuffer);
    if (size != m_copySize) {
        glBindRenderbuffer(GL_RENDERBUFFER, m_copyColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_copyColor);
        m_copySize = size;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_copyFramebuffer);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the window bound again, as ReadPixels does.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Bitmap GlDevice::ReadPixels(int x, int y, int width, int height, bool from_copy) {
    Bitmap image(width, height);
    if (image.Empty()) return image;
    // Falls back to the window when no copy has been kept yet.
    const bool copy = from_copy && m_copyFramebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, copy ? m_copyFramebuffer : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts y from the bottom, so the first row of the image is the lowest one read.
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The window shows no alpha; a read picture looks like the screen.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine
