/*
 * Expands each scene or UI draw into local quads, moves their corners to world space with the
 * model matrix and hands them to a DrawList, leaving the view-projection to the vertex shader.
 * Camera passes are gathered in m_cameraQuads and reach the output through OverdrawCut, while
 * canvas passes write to it directly. The helpers pass data through member scratch vectors, so a
 * result lasts only until the next helper refills the same vector. Mask bookkeeping and the matrix
 * used for culling belong to one camera pass and are set up at its start.
 */
#include "engine/render/gl/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/render/gl/BuiltinTextures.h"
#include "engine/render/gl/ConvexClip.h"

namespace engine {

namespace {

// Clamping first keeps the conversion to bytes in range, and adding a half turns its truncation
// into rounding: 1.0 becomes 255.5 and then 255, 0.5 becomes 128.
glm::u8vec4 ToBytes(const glm::vec4& color) {
    const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(c);
}

/// Screen pixels one unit of the model's x or y axis covers (the larger), at its origin.
float PixelsPerUnit(const glm::mat4& to_clip, glm::vec2 screen) {
    // Clip x and y run from -1 to 1 across the screen, hence the half: on a screen 1920 wide, x /
    // w = 0.5 lies 480 pixels from the centre.
    auto to_pixels = [&](const glm::vec4& p) {
        const glm::vec4 clip = to_clip * p;
        // A point in the camera's own plane has no projection; zero stands in for it rather than a
        // division by almost nothing.
        if (std::abs(clip.w) < 1e-12f) return glm::vec2(0.0f);
        return glm::vec2(clip) / clip.w * screen * 0.5f;
    };
    const glm::vec2 o = to_pixels({0, 0, 0, 1});
    // Subtracting the projected origin removes the translation, so only scale, rotation and
    // perspective decide the result.
    return std::max(glm::length(to_pixels({1, 0, 0, 1}) - o), glm::length(to_pixels({0, 1, 0, 1}) - o));
}

// World z no longer depends on local x and y: the model keeps its z = 0 plane flat.
bool IsFlat(const glm::mat4& model) {
    constexpr float EPSILON = 1e-5f;
    // glm stores columns first: [0][2] is what local x adds to world z, [1][2] what local y adds.
    return std::abs(model[0][2]) < EPSILON && std::abs(model[1][2]) < EPSILON;
}

bool Contains(const std::vector<const SceneDraw*>& list, const SceneDraw* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// m_text is handed m_atlas, which works because the class declares the atlas before it and members
// are built in that order.
DrawListBuilder::DrawListBuilder(FontLibrary& fonts)
    : m_white(BuiltinTextures::White()), m_particleTexture(BuiltinTextures::SoftDot()), m_text(fonts, m_atlas) {}

// Collects the textures named by the camera and UI quads and decodes them in one call. Null
// textures are skipped; a texture used by several quads is listed several times. Build runs this
// before the passes, which ask the textures for their coverage one by one.
void DrawListBuilder::DecodeTextures(const RenderFrame& frame) {
    m_textures.clear();
    auto add = [&](const QuadDraw& quad) {
        if (quad.texture) m_textures.push_back(quad.texture);
    };
    for (const CameraPass& pass : frame.cameras)
        for (const std::uint32_t index : pass.order) add(frame.sceneDraws[index].quad);
    for (const CanvasPass& pass : frame.canvases)
        for (const UiDraw& draw : pass.draws)
            if (draw.kind == UiDraw::Kind::Quad) add(draw.quad);
    Texture::DecodeAll(m_textures);
}

// Replaces what `out` held. The frame must stay unchanged during the call, as the mask lists point
// into its scene draws.
void DrawListBuilder::Build(const RenderFrame& frame, glm::vec2 screen, DrawList& out) {
    out.Clear();
    DecodeTextures(frame);
    // Canvas passes do not clear, so without a camera an empty pass blackens the screen for them.
    if (frame.cameras.empty()) out.BeginPass(glm::mat4(1.0f), true, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), true);
    for (std::size_t i = 0; i < frame.cameras.size(); ++i) AddCameraPass(frame, frame.cameras[i], i == 0, screen, out);
    for (const CanvasPass& pass : frame.canvases) AddCanvasPass(pass, screen, out);
    m_atlas.GetTexture();  // hands the glyphs rasterised this frame to the texture
}

// With an identity view-projection the corners are clip coordinates, so -1 to 1 fills the viewport
// whatever its size. The state leaves `opaque` false, so the picture is blended with what is
// already there.
void DrawListBuilder::BuildScreenTexture(const Texture& texture, const glm::vec4& color, DrawList& out) const {
    out.Clear();
    out.BeginPass(glm::mat4(1.0f), false, glm::vec4(0.0f), false);
    const glm::u8vec4 c = ToBytes(color);
    const DrawVertex corners[4] = {
        {{-1, -1, 0}, {0, 0}, c}, {{1, -1, 0}, {1, 0}, c}, {{1, 1, 0}, {1, 1}, c}, {{-1, 1, 0}, {0, 1}, c}};
    out.AddQuad({&texture, StencilMode::Off, 0.0f}, corners);
}

void DrawListBuilder::AddCameraPass(const RenderFrame& frame, const CameraPass& pass, bool first, glm::vec2 screen,
                                    DrawList& out) {
    // Later cameras draw over the earlier ones unless their clear colour is opaque.
    m_viewProjection = pass.projection * pass.view;
    // Any alpha above zero counts: a later camera with alpha 0.25 wipes the cameras before it,
    // since a clear overwrites and does not blend.
    const bool clear = first || pass.clearColor.w > 0.0f;
    // The stencil clear belongs with emptying m_stencilMasks below: that list has to describe what
    // the stencil holds, and both start from nothing in each camera pass.
    out.BeginPass(m_viewProjection, clear, pass.clearColor, true);
    // Built apart first, so what later opaque quads paint over can be cut away on the way in.
    DrawList& quads = m_cameraQuads;
    quads.Clear();
    // Opened with the same matrix as the output pass, because the list compares the corners' w
    // under its own open pass.
    quads.BeginPass(m_viewProjection, clear, pass.clearColor, true);
    m_metMasks.clear();
    m_stencilMasks.clear();
    // The order matters for masks too: a mask draws nothing when met, it is only remembered, so it
    // can act just on renderers that come after it.
    for (const std::uint32_t index : pass.order) {
        const SceneDraw& draw = frame.sceneDraws[index];
        switch (draw.kind) {
            case SceneDraw::Kind::Mask: m_metMasks.push_back(&draw); break;
            case SceneDraw::Kind::Sprite:
            case SceneDraw::Kind::Polygon: {
                // Decided before SyncMasks, because a draw cut on the CPU must not touch the
                // stencil. The stencil may then lag behind the masks met, which is fine:
                // m_stencilMasks records its real content and the next draw that needs it makes up
                // the difference.
                const bool clip = ClipsToOneRectangle(draw);
                if (!clip && draw.maskInteraction != SpriteMaskInteraction::None) SyncMasks(draw, quads);
                if (draw.kind == SceneDraw::Kind::Polygon) AddPolygon(draw, clip, quads);
                else AddSprite(draw, clip, quads);
                break;
            }
            // Particles take no part in masking and are drawn with the stencil off.
            case SceneDraw::Kind::Particles: AddParticles(draw, quads); break;
        }
    }
    m_overdraw.Copy(quads, screen, out);
}

// The range leaves out its back end and includes its front: within one layer, a mask from order 0
// to order 5 acts on orders 1 to 5 but not on 0. The result keeps the order in which the masks
// were met, which SyncMasks relies on when it compares whole lists.
void DrawListBuilder::FindWantedMasks(const SceneDraw& draw) {
    const SortingKey key{draw.layer, draw.order};
    m_wantedMasks.clear();
    for (const SceneDraw* mask : m_metMasks)
        if (mask->maskBack < key && key <= mask->maskFront) m_wantedMasks.push_back(mask);
}

// Only the inside of a single mask qualifies, as the area outside a rectangle is not convex. On
// false the caller falls back to the stencil; that includes the case of no mask in range, where
// the stencil count stays zero and the draw is hidden. m_clipWindow is written only on success.
bool DrawListBuilder::ClipsToOneRectangle(const SceneDraw& draw) {
    if (draw.maskInteraction != SpriteMaskInteraction::VisibleInsideMask) return false;
    FindWantedMasks(draw);
    if (m_wantedMasks.size() != 1) return false;
    const SceneDraw& found = *m_wantedMasks.front();
    // Without a texture there is no coverage to ask. A cut-off of 1 or more discards even opaque
    // texels, so such a mask shows nothing and its rectangle must not be used.
    if (!found.quad.texture || found.alphaCutoff >= 1.0f) return false;
    // Every texel of the sprite's rows opaque: the mask's shape is its whole quad.
    const glm::vec4 uv = found.quad.frame.uv;
    const glm::vec2 rows = found.quad.texture->GetCoverage().opaqueRows;
    // The frame's v range may run either way, hence min and max. Opaque rows 0 to 1 contain a
    // frame from 0.25 to 0.75; rows 0.3 to 1 do not, and the mask goes to the stencil.
    if (rows.x > std::min(uv.y, uv.w) || rows.y < std::max(uv.y, uv.w)) return false;
    constexpr float SAME_PLANE = 1e-4f;
    // The cut is made in world xy. In two different planes, perspective would shift mask and
    // sprite against each other on the screen and the cut edge would land in the wrong place.
    if (!IsFlat(found.model) || !IsFlat(draw.model) || std::abs(found.model[3][2] - draw.model[3][2]) > SAME_PLANE) return false;
    // The rectangle is x, y, width, height. Its corners go through the mask's model, so a rotated
    // mask gives a rotated window.
    const glm::vec4 r = found.quad.rect;
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.x + r.z, r.y}, {r.x + r.z, r.y + r.w}, {r.x, r.y + r.w}};
    for (int i = 0; i < 4; ++i) m_clipWindow[i] = glm::vec2(found.model * glm::vec4(corners[i], 0.0f, 1.0f));
    return true;
}

// Redraws only the difference: with A and B in the stencil and B and C wanted, A is taken out, C
// is added and B is left alone.
void DrawListBuilder::SyncMasks(const SceneDraw& draw, DrawList& out) {
    FindWantedMasks(draw);
    // Neighbouring renderers under the same masks stop here, so no mask quads come between them
    // and they can still share a batch.
    if (m_wantedMasks == m_stencilMasks) return;
    for (const SceneDraw* mask : m_stencilMasks)
        if (!Contains(m_wantedMasks, mask)) AddMask(*mask, StencilMode::RemoveMask, out);
    for (const SceneDraw* mask : m_wantedMasks)
        if (!Contains(m_stencilMasks, mask)) AddMask(*mask, StencilMode::AddMask, out);
    m_stencilMasks = m_wantedMasks;
}

namespace {

// A draw already cut on the CPU has to ignore the stencil, which may hold the masks of some
// earlier renderer.
StencilMode StencilFor(const SceneDraw& draw, bool clip) {
    if (clip) return StencilMode::Off;
    switch (draw.maskInteraction) {
        case SpriteMaskInteraction::VisibleInsideMask: return StencilMode::VisibleInside;
        case SpriteMaskInteraction::VisibleOutsideMask: return StencilMode::VisibleOutside;
        case SpriteMaskInteraction::None: break;
    }
    return StencilMode::Off;
}

}  // namespace

// Refills m_quads, which AddMask does as well. SyncMasks therefore has to run before this and not
// between it and EmitCovered, or the sprite would be drawn with a mask's quads.
void DrawListBuilder::MakeQuads(const QuadDraw& quad) {
    m_quads.clear();
    const glm::vec4& rect = quad.rect;
    const SpriteFrame& frame = quad.frame;
    switch (quad.fill) {
        case QuadFill::Simple: QuadGeometry::Simple(rect, frame.uv, m_quads); break;
        case QuadFill::Sliced: QuadGeometry::Sliced(rect, frame, m_quads); break;
        case QuadFill::Tiled: QuadGeometry::Tiled(rect, frame, m_quads); break;
        case QuadFill::Horizontal:
            QuadGeometry::FillHorizontal(rect, frame.uv, quad.fillAmount, quad.fillReversed, m_quads);
            break;
        case QuadFill::Vertical: QuadGeometry::FillVertical(rect, frame.uv, quad.fillAmount, quad.fillReversed, m_quads); break;
        case QuadFill::Radial360: QuadGeometry::FillRadial360(rect, frame.uv, quad.fillAmount, quad.fillReversed, m_quads); break;
    }
    // Flipping comes last, on the quads the fill has produced, and gets the whole rectangle rather
    // than the bounds of a partly filled one.
    QuadGeometry::Flip(rect, quad.flipX, quad.flipY, m_quads, 0);
}

// A stock texture takes precedence over the quad's own. The result may be null, which stands for
// the placeholder.
const Texture* DrawListBuilder::TextureOf(const QuadDraw& quad) const {
    switch (quad.stock) {
        case StockTexture::White: return m_white.get();
        case StockTexture::SoftDot: return m_particleTexture.get();
        case StockTexture::None: break;
    }
    return quad.texture;
}

void DrawListBuilder::AddSprite(const SceneDraw& draw, bool clip, DrawList& out) {
    MakeQuads(draw.quad);
    EmitCovered({TextureOf(draw.quad), StencilFor(draw, clip), 0.0f}, draw.model, draw.color, clip, out);
}

// Outline corners are fractions of the rectangle. Polygons bypass EmitCovered, so they are blended
// even where their texture is opaque.
void DrawListBuilder::AddPolygon(const SceneDraw& draw, bool clip, DrawList& out) {
    const glm::vec4& rect = draw.quad.rect;
    const glm::vec4& uv = draw.quad.frame.uv;
    const glm::u8vec4 c = ToBytes(draw.color);
    m_polygon.clear();
    for (const glm::vec2& corner : draw.outline) {
        // The picture mirrors inside the rectangle, as a flipped quad's does.
        const glm::vec2 at(draw.quad.flipX ? 1.0f - corner.x : corner.x, draw.quad.flipY ? 1.0f - corner.y : corner.y);
        // Position uses the flipped corner and the texel the plain one, which is what mirrors the
        // picture: with flipX, corner x 0.25 lands at 0.75 of the width but still shows the texel
        // at 0.25.
        const glm::vec2 local = glm::vec2(rect.x, rect.y) + at * glm::vec2(rect.z, rect.w);
        const glm::vec2 texel = glm::mix(glm::vec2(uv.x, uv.y), glm::vec2(uv.z, uv.w), corner);
        m_polygon.push_back({glm::vec3(draw.model * glm::vec4(local, 0.0f, 1.0f)), texel, c});
    }
    const DrawState state{TextureOf(draw.quad), StencilFor(draw, clip), 0.0f};
    // Done after the transform, since m_clipWindow is in world coordinates.
    if (clip) ConvexClip::Clip(m_polygon, m_clipWindow, m_clipped);
    ConvexClip::ForEachQuad(clip ? m_clipped : m_polygon, [&](const DrawVertex(&quad)[4]) { AddInView(state, quad, out); });
}

// The white tint leaves the texture's alpha as it is for the cut-off test. Emit does no view test,
// so adding and removing a mask submit the same quads.
void DrawListBuilder::AddMask(const SceneDraw& draw, StencilMode mode, DrawList& out) {
    m_quads.clear();
    QuadGeometry::Simple(draw.quad.rect, draw.quad.frame.uv, m_quads);
    Emit({TextureOf(draw.quad), mode, draw.alphaCutoff}, draw.model, glm::vec4(1.0f), out);
}

void DrawListBuilder::AddParticles(const SceneDraw& draw, DrawList& out) {
    const DrawState state{TextureOf(draw.quad), StencilMode::Off, 0.0f};
    const glm::vec4 uv = draw.quad.frame.uv;
    static constexpr glm::vec2 CORNERS[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (const Particle& p : draw.particles) {
        const float a = glm::radians(p.rotation);
        // Size is folded into the rotation. With size 2 and 90 degrees, c is 0 and s is 2, so the
        // corner (-0.5, -0.5) moves to (1, -1) around the particle's position.
        const float c = std::cos(a) * p.size, s = std::sin(a) * p.size;
        const glm::u8vec4 color = ToBytes(p.color);
        DrawVertex v[4];
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 k = CORNERS[i];
            const glm::vec3 local = p.position + glm::vec3(k.x * c - k.y * s, k.x * s + k.y * c, 0.0f);
            v[i] = {glm::vec3(draw.model * glm::vec4(local, 1.0f)), uvs[i], color};
        }
        out.AddQuad(state, v);
    }
}

void DrawListBuilder::AddCanvasPass(const CanvasPass& pass, glm::vec2 screen, DrawList& out) {
    // Nothing is cleared, so the canvas lies over the cameras' picture. Canvas quads must not go
    // through AddInView: m_viewProjection does not hold the canvas's matrix.
    out.BeginPass(pass.viewProjection, false, glm::vec4(0.0f), false);
    for (const UiDraw& draw : pass.draws) {
        if (draw.color.w <= 0.0f) continue;
        switch (draw.kind) {
            case UiDraw::Kind::Quad: AddUiQuad(draw, out); break;
            case UiDraw::Kind::Text: AddText(draw, pass.viewProjection, screen, out); break;
        }
    }
}

void DrawListBuilder::AddUiQuad(const UiDraw& draw, DrawList& out) {
    MakeQuads(draw.quad);
    const Texture* texture = TextureOf(draw.quad);
    if (draw.quad.trim) {
        // Only the part of the picture with visible texels is shaded.
        static const TextureCoverage NO_COVERAGE;
        const TextureCoverage& coverage = texture ? texture->GetCoverage() : NO_COVERAGE;
        m_covered.clear();
        // False asks for no opaque pieces: UI quads are blended in their drawing order.
        for (const LocalQuad& q : m_quads) QuadGeometry::Cover(q, coverage, false, m_covered);
        // The trimmed pieces go back into m_quads because Emit reads its quads from there.
        m_quads.clear();
        for (const CoveredQuad& piece : m_covered) m_quads.push_back(piece.quad);
    }
    Emit({texture, StencilMode::Off, 0.0f}, draw.model, draw.color, out);
}

void DrawListBuilder::AddText(const UiDraw& draw, const glm::mat4& view_projection, glm::vec2 screen, DrawList& out) {
    const TextDraw& text = draw.text;
    m_glyphs.clear();
    // Canvas and model scale are both in the matrix, so the mesher learns how large a text unit
    // ends up in real pixels.
    m_text.Build(text.runs, text.font, text.layout, PixelsPerUnit(view_projection * draw.model, screen), m_glyphs);
    const DrawState state{m_atlas.GetTexture().get(), StencilMode::Off, 0.0f};
    for (const GlyphQuad& g : m_glyphs) {
        glm::vec4 color = g.color * text.tint;
        // The fade acts on alpha alone, on top of the tint: alpha 0.8 with fade 0.5 gives 0.4.
        color.w *= text.fade;
        const glm::u8vec4 c = ToBytes(color);
        // A glyph's rectangle holds two opposite corners, so z and w are its far edges, not a
        // width and height as in QuadDraw.
        const glm::vec4& p = g.rect;
        const glm::vec4& t = g.uv;
        DrawVertex v[4] = {{glm::vec3(draw.model * glm::vec4(p.x, p.y, 0, 1)), {t.x, t.y}, c},
                           {glm::vec3(draw.model * glm::vec4(p.z, p.y, 0, 1)), {t.z, t.y}, c},
                           {glm::vec3(draw.model * glm::vec4(p.z, p.w, 0, 1)), {t.z, t.w}, c},
                           {glm::vec3(draw.model * glm::vec4(p.x, p.w, 0, 1)), {t.x, t.w}, c}};
        out.AddQuad(state, v);
    }
}

void DrawListBuilder::Emit(const DrawState& state, const glm::mat4& model, const glm::vec4& color, DrawList& out) {
    const glm::u8vec4 c = ToBytes(color);
    for (const LocalQuad& q : m_quads) {
        DrawVertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {glm::vec3(model * glm::vec4(q.position[i], 0.0f, 1.0f)), q.uv[i], c};
        out.AddQuad(state, v);
    }
}

// Opaque pieces are asked for only when the tint's alpha byte is 255 and the stencil is off. The
// byte decides, not the float: alpha 0.999 rounds to 255 and counts as opaque.
void DrawListBuilder::EmitCovered(DrawState state, const glm::mat4& model, const glm::vec4& color, bool clip, DrawList& out) {
    const glm::u8vec4 c = ToBytes(color);
    static const TextureCoverage NO_COVERAGE;
    const TextureCoverage& coverage = state.texture ? state.texture->GetCoverage() : NO_COVERAGE;
    m_covered.clear();
    for (const LocalQuad& q : m_quads)
        QuadGeometry::Cover(q, coverage, c.w == 255 && state.stencil == StencilMode::Off, m_covered);
    for (const bool opaque : {true, false}) {
        state.opaque = opaque;
        for (const CoveredQuad& piece : m_covered) {
            if (piece.opaque != opaque) continue;
            DrawVertex v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = {glm::vec3(model * glm::vec4(piece.quad.position[i], 0.0f, 1.0f)), piece.quad.uv[i], c};
            // A cut sprite keeps sampling its texture, because AddGradient needs a whole quad with
            // its corners in their usual order.
            if (!clip && IsGradientStrip(piece.quad, coverage)) {
                AddGradient(piece.quad, coverage.gradient, state, model, color, out);
                continue;
            }
            if (!clip) {
                AddInView(state, v, out);
                continue;
            }
            // Two convex quads can overlap in a shape of up to eight corners, so the result is
            // split into quads again.
            ConvexClip::Clip(v, m_clipWindow, m_clipped);
            ConvexClip::ForEachQuad(m_clipped, [&](const DrawVertex(&quad)[4]) { AddInView(state, quad, out); });
        }
    }
}

bool DrawListBuilder::IsGradientStrip(const LocalQuad& quad, const TextureCoverage& coverage) {
    const glm::vec2* uv = quad.uv;
    // Rows across the quad's width: v changes along its height only.
    return !coverage.gradient.empty() && uv[0].y == uv[1].y && uv[2].y == uv[3].y && uv[0].y != uv[3].y;
}

void DrawListBuilder::AddGradient(const LocalQuad& quad, const std::vector<GradientKnot>& knots, DrawState state,
                                  const glm::mat4& model, const glm::vec4& tint, DrawList& out) {
    // `state` is a copy, so the caller's next piece still has its own texture.
    state.texture = m_white.get();
    const float v0 = quad.uv[0].y, v1 = quad.uv[3].y;
    auto colour_at = [&](float v) {
        // The binary search needs knots sorted by v. Values beyond either end take the end knot's
        // colour; between knots at 0 and 0.5, v = 0.125 mixes in a quarter of the second.
        const auto next = std::lower_bound(knots.begin(), knots.end(), v, [](const GradientKnot& k, float x) { return k.v < x; });
        if (next == knots.begin()) return knots.front().color;
        if (next == knots.end()) return knots.back().color;
        const GradientKnot& before = *(next - 1);
        const float span = next->v - before.v;
        return span > 0.0f ? glm::mix(before.color, next->color, (v - before.v) / span) : next->color;
    };
    auto corner = [&](int a, int b, float t) {
        return glm::vec3(model * glm::vec4(glm::mix(quad.position[a], quad.position[b], t), 0.0f, 1.0f));
    };
    // Strips between the knots inside the quad, in the order of its height.
    m_stripStops.clear();
    m_stripStops.push_back(0.0f);
    for (const GradientKnot& k : knots) {
        // The knot's place along the quad's height: for v from 0.2 to 0.8, a knot at 0.5 gives t =
        // 0.5. A quad with v running downwards works too but yields the stops in reverse, hence
        // the sort below.
        const float t = (k.v - v0) / (v1 - v0);
        if (t > 0.0f && t < 1.0f) m_stripStops.push_back(t);
    }
    m_stripStops.push_back(1.0f);
    std::sort(m_stripStops.begin(), m_stripStops.end());
    for (std::size_t i = 0; i + 1 < m_stripStops.size(); ++i) {
        const float ta = m_stripStops[i], tb = m_stripStops[i + 1];
        // Knots that share one v would give a strip without height.
        if (tb <= ta) continue;
        // Between two stops the gradient is linear, so colours at the strip's two edges are enough
        // and the rasteriser fills in the rest.
        const glm::u8vec4 low = ToBytes(colour_at(glm::mix(v0, v1, ta)) * tint);
        const glm::u8vec4 high = ToBytes(colour_at(glm::mix(v0, v1, tb)) * tint);
        const glm::vec2 centre(0.5f);
        const DrawVertex strip[4] = {{corner(0, 3, ta), centre, low},
                                     {corner(1, 2, ta), centre, low},
                                     {corner(1, 2, tb), centre, high},
                                     {corner(0, 3, tb), centre, high}};
        AddInView(state, strip, out);
    }
}

void DrawListBuilder::AddInView(const DrawState& state, const DrawVertex (&corners)[4], DrawList& out) const {
    if (!OutsideView(corners)) out.AddQuad(state, corners);
}

// Compares with w instead of dividing by it, which stays valid for corners behind the camera. With
// w = 5, corners at x 6, 7, 8 and 9 are all past the right side; one at x 4 keeps the quad. A quad
// that misses the view only diagonally is kept, which costs work but loses nothing visible.
bool DrawListBuilder::OutsideView(const DrawVertex (&corners)[4]) const {
    glm::vec4 clip[4];
    for (int i = 0; i < 4; ++i) clip[i] = m_viewProjection * glm::vec4(corners[i].position, 1.0f);
    // Outside when every corner lies beyond the same side of the view.
    for (int axis = 0; axis < 2; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            bool beyond = true;
            for (const glm::vec4& p : clip) beyond = beyond && side * p[axis] > p.w;
            if (beyond) return true;
        }
    }
    bool behind = true;
    for (const glm::vec4& p : clip) behind = behind && p.w <= 0.0f;
    return behind;
}

}  // namespace engine
