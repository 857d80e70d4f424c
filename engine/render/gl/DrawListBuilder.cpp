#include "engine/render/gl/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/BuiltinTextures.h"
#include "engine/render/gl/ConvexClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextElement.h"

namespace engine {

namespace {

glm::u8vec4 ToBytes(const glm::vec4& color) {
    const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return glm::u8vec4(c);
}

/// Screen pixels one unit of the model's x or y axis covers (the larger), at its origin.
float PixelsPerUnit(const glm::mat4& to_clip, glm::vec2 screen) {
    auto to_pixels = [&](const glm::vec4& p) {
        const glm::vec4 clip = to_clip * p;
        if (std::abs(clip.w) < 1e-12f) return glm::vec2(0.0f);
        return glm::vec2(clip) / clip.w * screen * 0.5f;
    };
    const glm::vec2 o = to_pixels({0, 0, 0, 1});
    return std::max(glm::length(to_pixels({1, 0, 0, 1}) - o), glm::length(to_pixels({0, 1, 0, 1}) - o));
}

/// The largest rectangle of the sprite's shape centred in `rect`.
glm::vec4 PreserveAspect(const glm::vec4& rect, glm::vec2 native) {
    if (native.x <= 0.0f || native.y <= 0.0f || rect.z <= 0.0f || rect.w <= 0.0f) return rect;
    const float aspect = native.x / native.y;
    glm::vec4 r = rect;
    if (rect.z / rect.w > aspect) {
        r.z = rect.w * aspect;
        r.x += (rect.z - r.z) * 0.5f;
    } else {
        r.w = rect.z / aspect;
        r.y += (rect.w - r.w) * 0.5f;
    }
    return r;
}

// World z no longer depends on local x and y: the model keeps its z = 0 plane flat.
bool IsFlat(const glm::mat4& model) {
    constexpr float EPSILON = 1e-5f;
    return std::abs(model[0][2]) < EPSILON && std::abs(model[1][2]) < EPSILON;
}

bool Contains(const std::vector<const SceneDraw*>& list, const SceneDraw* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

DrawListBuilder::DrawListBuilder(FontLibrary& fonts)
    : m_white(BuiltinTextures::White()), m_particleTexture(BuiltinTextures::SoftDot()), m_text(fonts, m_atlas) {}

void DrawListBuilder::DecodeTextures(const RenderFrame& frame) {
    m_textures.clear();
    auto add = [&](const SpritePtr& sprite) {
        if (sprite && sprite->GetTexture()) m_textures.push_back(sprite->GetTexture().get());
    };
    for (const CameraPass& pass : frame.cameras) {
        for (const SceneDraw& draw : pass.draws) {
            if (draw.sprite) add(draw.sprite->m_sprite);
            if (draw.mask) add(draw.mask->m_sprite);
            if (draw.particles) add(draw.particles->GetSprite());
        }
    }
    for (const CanvasPass& pass : frame.canvases) {
        for (const UiDraw& draw : pass.draws) {
            if (const auto* image = dynamic_cast<const Image*>(draw.graphic)) add(image->GetActiveSprite());
            else if (const auto* raw = dynamic_cast<const RawImage*>(draw.graphic); raw && raw->m_texture)
                m_textures.push_back(raw->m_texture.get());
        }
    }
    Texture::DecodeAll(m_textures);
}

void DrawListBuilder::Build(const RenderFrame& frame, glm::vec2 screen, DrawList& out) {
    out.Clear();
    DecodeTextures(frame);
    if (frame.cameras.empty()) out.BeginPass(glm::mat4(1.0f), true, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), true);
    for (std::size_t i = 0; i < frame.cameras.size(); ++i) AddCameraPass(frame.cameras[i], i == 0, out);
    for (const CanvasPass& pass : frame.canvases) AddCanvasPass(pass, screen, out);
    m_atlas.GetTexture();  // hands the glyphs rasterised this frame to the texture
}

void DrawListBuilder::BuildScreenTexture(const Texture& texture, const glm::vec4& color, DrawList& out) const {
    out.Clear();
    out.BeginPass(glm::mat4(1.0f), false, glm::vec4(0.0f), false);
    const glm::u8vec4 c = ToBytes(color);
    const DrawVertex corners[4] = {{{-1, -1, 0}, {0, 0}, c}, {{1, -1, 0}, {1, 0}, c}, {{1, 1, 0}, {1, 1}, c}, {{-1, 1, 0}, {0, 1}, c}};
    out.AddQuad({&texture, StencilMode::Off, 0.0f}, corners);
}

void DrawListBuilder::AddCameraPass(const CameraPass& pass, bool first, DrawList& out) {
    // Later cameras draw over the earlier ones unless their clear colour is opaque.
    m_viewProjection = pass.projection * pass.view;
    out.BeginPass(m_viewProjection, first || pass.clearColor.w > 0.0f, pass.clearColor, true);
    m_metMasks.clear();
    m_stencilMasks.clear();
    for (const SceneDraw& draw : pass.draws) {
        switch (draw.kind) {
            case SceneDraw::Kind::Mask: m_metMasks.push_back(&draw); break;
            case SceneDraw::Kind::Sprite:
                if (ClipsToOneRectangle(draw)) {
                    AddSprite(draw, true, out);
                    break;
                }
                if (draw.maskInteraction != SpriteMaskInteraction::None) SyncMasks(draw, out);
                AddSprite(draw, false, out);
                break;
            case SceneDraw::Kind::Particles: AddParticles(draw, out); break;
        }
    }
}

void DrawListBuilder::FindWantedMasks(const SceneDraw& draw) {
    const SortingKey key{draw.layer, draw.order};
    m_wantedMasks.clear();
    for (const SceneDraw* mask : m_metMasks)
        if (SpriteMask::InRange(mask->maskBack, mask->maskFront, key)) m_wantedMasks.push_back(mask);
}

bool DrawListBuilder::ClipsToOneRectangle(const SceneDraw& draw) {
    if (draw.maskInteraction != SpriteMaskInteraction::VisibleInsideMask) return false;
    FindWantedMasks(draw);
    if (m_wantedMasks.size() != 1) return false;
    const SceneDraw& found = *m_wantedMasks.front();
    const SpriteMask& mask = *found.mask;
    if (!mask.m_sprite || !mask.m_sprite->GetTexture() || mask.m_alphaCutoff >= 1.0f) return false;
    // Every texel of the sprite's rows opaque: the mask's shape is its whole quad.
    const glm::vec4 uv = SpriteFrame::Of(*mask.m_sprite, 1.0f).uv;
    const glm::vec2 rows = mask.m_sprite->GetTexture()->GetCoverage().opaqueRows;
    if (rows.x > std::min(uv.y, uv.w) || rows.y < std::max(uv.y, uv.w)) return false;
    constexpr float SAME_PLANE = 1e-4f;
    if (!IsFlat(found.model) || !IsFlat(draw.model) || std::abs(found.model[3][2] - draw.model[3][2]) > SAME_PLANE) return false;
    const glm::vec4 r = mask.GetLocalRect();
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.x + r.z, r.y}, {r.x + r.z, r.y + r.w}, {r.x, r.y + r.w}};
    for (int i = 0; i < 4; ++i) m_clipWindow[i] = glm::vec2(found.model * glm::vec4(corners[i], 0.0f, 1.0f));
    return true;
}

void DrawListBuilder::SyncMasks(const SceneDraw& draw, DrawList& out) {
    FindWantedMasks(draw);
    if (m_wantedMasks == m_stencilMasks) return;
    for (const SceneDraw* mask : m_stencilMasks)
        if (!Contains(m_wantedMasks, mask)) AddMask(*mask, StencilMode::RemoveMask, out);
    for (const SceneDraw* mask : m_wantedMasks)
        if (!Contains(m_stencilMasks, mask)) AddMask(*mask, StencilMode::AddMask, out);
    m_stencilMasks = m_wantedMasks;
}

void DrawListBuilder::AddSprite(const SceneDraw& draw, bool clip, DrawList& out) {
    const SpriteRenderer& r = *draw.sprite;
    if (!r.m_sprite) return;
    const Sprite& sprite = *r.m_sprite;
    const glm::vec4 rect = r.GetLocalRect();
    const SpriteFrame frame = SpriteFrame::Of(sprite, 1.0f / sprite.GetPixelsPerUnit());
    m_quads.clear();
    switch (r.m_drawMode) {
        case SpriteDrawMode::Simple: QuadGeometry::Simple(rect, frame.uv, m_quads); break;
        case SpriteDrawMode::Sliced: QuadGeometry::Sliced(rect, frame, m_quads); break;
        case SpriteDrawMode::Tiled: QuadGeometry::Tiled(rect, frame, m_quads); break;
    }
    QuadGeometry::Flip(rect, r.m_flipX, r.m_flipY, m_quads, 0);
    DrawState state{sprite.GetTexture().get(), StencilMode::Off, 0.0f};
    if (!clip && draw.maskInteraction == SpriteMaskInteraction::VisibleInsideMask) state.stencil = StencilMode::VisibleInside;
    if (!clip && draw.maskInteraction == SpriteMaskInteraction::VisibleOutsideMask) state.stencil = StencilMode::VisibleOutside;
    EmitCovered(state, draw.model, r.m_color, clip, out);
}

void DrawListBuilder::AddMask(const SceneDraw& draw, StencilMode mode, DrawList& out) {
    const SpriteMask& mask = *draw.mask;
    if (!mask.m_sprite) return;
    m_quads.clear();
    QuadGeometry::Simple(mask.GetLocalRect(), SpriteFrame::Of(*mask.m_sprite, 1.0f).uv, m_quads);
    Emit({mask.m_sprite->GetTexture().get(), mode, mask.m_alphaCutoff}, draw.model, glm::vec4(1.0f), out);
}

void DrawListBuilder::AddParticles(const SceneDraw& draw, DrawList& out) {
    const ParticleSystem& system = *draw.particles;
    const SpritePtr& sprite = system.GetSprite();
    const DrawState state{sprite ? sprite->GetTexture().get() : m_particleTexture.get(), StencilMode::Off, 0.0f};
    const glm::vec4 uv = sprite ? SpriteFrame::Of(*sprite, 1.0f).uv : glm::vec4(0, 0, 1, 1);
    static constexpr glm::vec2 CORNERS[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (const Particle& p : system.GetParticles()) {
        const float a = glm::radians(p.rotation);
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
    out.BeginPass(pass.viewProjection, false, glm::vec4(0.0f), false);
    for (const UiDraw& draw : pass.draws) {
        if (draw.color.w <= 0.0f || !draw.graphic) continue;
        if (const auto* image = dynamic_cast<const Image*>(draw.graphic)) AddImage(*image, draw, out);
        else if (const auto* raw = dynamic_cast<const RawImage*>(draw.graphic)) AddRawImage(*raw, draw, out);
        else if (const auto* text = dynamic_cast<const TextElement*>(draw.graphic))
            AddText(*text, draw, pass.viewProjection, screen, out);
    }
}

void DrawListBuilder::AddImage(const Image& image, const UiDraw& draw, DrawList& out) {
    const SpritePtr& sprite = image.GetActiveSprite();
    m_quads.clear();
    if (!sprite) {
        QuadGeometry::Simple(draw.rect, {0, 0, 1, 1}, m_quads);
        Emit({m_white.get(), StencilMode::Off, 0.0f}, draw.model, draw.color, out);
        return;
    }
    const SpriteFrame frame = SpriteFrame::Of(*sprite, Sprite::DEFAULT_PIXELS_PER_UNIT / sprite->GetPixelsPerUnit());
    const glm::vec4 fitted = image.m_preserveAspect ? PreserveAspect(draw.rect, frame.size) : draw.rect;
    switch (image.m_type) {
        case Image::Type::Simple: QuadGeometry::Simple(fitted, frame.uv, m_quads); break;
        case Image::Type::Sliced: QuadGeometry::Sliced(draw.rect, frame, m_quads); break;
        case Image::Type::Tiled: QuadGeometry::Tiled(draw.rect, frame, m_quads); break;
        case Image::Type::Filled:
            switch (image.m_fillMethod) {
                case Image::FillMethod::Horizontal:
                    QuadGeometry::FillHorizontal(fitted, frame.uv, image.m_fillAmount, image.m_fillReversed, m_quads);
                    break;
                case Image::FillMethod::Vertical:
                    QuadGeometry::FillVertical(fitted, frame.uv, image.m_fillAmount, image.m_fillReversed, m_quads);
                    break;
                case Image::FillMethod::Radial360:
                    QuadGeometry::FillRadial360(fitted, frame.uv, image.m_fillAmount, image.m_fillReversed, m_quads);
                    break;
            }
            break;
    }
    // Only the part of the picture with visible texels is shaded.
    static const TextureCoverage NO_COVERAGE;
    const TextureCoverage& coverage = sprite->GetTexture() ? sprite->GetTexture()->GetCoverage() : NO_COVERAGE;
    m_covered.clear();
    for (const LocalQuad& q : m_quads) QuadGeometry::Cover(q, coverage, false, m_covered);
    m_quads.clear();
    for (const CoveredQuad& piece : m_covered) m_quads.push_back(piece.quad);
    Emit({sprite->GetTexture().get(), StencilMode::Off, 0.0f}, draw.model, draw.color, out);
}

void DrawListBuilder::AddRawImage(const RawImage& image, const UiDraw& draw, DrawList& out) {
    const glm::vec4& r = image.m_uvRect;
    m_quads.clear();
    QuadGeometry::Simple(draw.rect, {r.x, r.y, r.x + r.z, r.y + r.w}, m_quads);
    const Texture* texture = image.m_texture ? image.m_texture.get() : m_white.get();
    Emit({texture, StencilMode::Off, 0.0f}, draw.model, draw.color, out);
}

void DrawListBuilder::AddText(const TextElement& text, const UiDraw& draw, const glm::mat4& view_projection,
                              glm::vec2 screen, DrawList& out) {
    TextLayoutOptions options;
    options.rect = draw.rect;
    options.alignment = text.m_alignment;
    options.wordWrap = text.m_wordWrap;
    options.lineSpacing = text.m_lineSpacing;
    m_glyphs.clear();
    m_text.Build(text.GetRuns(), text.m_font, options, PixelsPerUnit(view_projection * draw.model, screen), m_glyphs);
    // Runs carry their own colours; the tint and the canvas groups' fade still apply.
    const float own_alpha = text.GetDrawColor().w;
    const float fade = own_alpha > 0.0f ? draw.color.w / own_alpha : 0.0f;
    const DrawState state{m_atlas.GetTexture().get(), StencilMode::Off, 0.0f};
    for (const GlyphQuad& g : m_glyphs) {
        glm::vec4 color = g.color * text.GetTint();
        color.w *= fade;
        const glm::u8vec4 c = ToBytes(color);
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

void DrawListBuilder::EmitCovered(DrawState state, const glm::mat4& model, const glm::vec4& color, bool clip, DrawList& out) {
    const glm::u8vec4 c = ToBytes(color);
    static const TextureCoverage NO_COVERAGE;
    const TextureCoverage& coverage = state.texture ? state.texture->GetCoverage() : NO_COVERAGE;
    m_covered.clear();
    for (const LocalQuad& q : m_quads) QuadGeometry::Cover(q, coverage, c.w == 255 && state.stencil == StencilMode::Off, m_covered);
    for (const bool opaque : {true, false}) {
        state.opaque = opaque;
        for (const CoveredQuad& piece : m_covered) {
            if (piece.opaque != opaque) continue;
            DrawVertex v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = {glm::vec3(model * glm::vec4(piece.quad.position[i], 0.0f, 1.0f)), piece.quad.uv[i], c};
            if (!clip && IsGradientStrip(piece.quad, coverage)) {
                AddGradient(piece.quad, coverage.gradient, state, model, color, out);
                continue;
            }
            if (!clip) {
                AddInView(state, v, out);
                continue;
            }
            ConvexClip::Clip(v, m_clipWindow, m_clipped);
            ConvexClip::ForEachQuad(m_clipped, [&](const DrawVertex (&quad)[4]) { AddInView(state, quad, out); });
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
    state.texture = m_white.get();
    const float v0 = quad.uv[0].y, v1 = quad.uv[3].y;
    auto colour_at = [&](float v) {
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
        const float t = (k.v - v0) / (v1 - v0);
        if (t > 0.0f && t < 1.0f) m_stripStops.push_back(t);
    }
    m_stripStops.push_back(1.0f);
    std::sort(m_stripStops.begin(), m_stripStops.end());
    for (std::size_t i = 0; i + 1 < m_stripStops.size(); ++i) {
        const float ta = m_stripStops[i], tb = m_stripStops[i + 1];
        if (tb <= ta) continue;
        const glm::u8vec4 low = ToBytes(colour_at(glm::mix(v0, v1, ta)) * tint);
        const glm::u8vec4 high = ToBytes(colour_at(glm::mix(v0, v1, tb)) * tint);
        const glm::vec2 centre(0.5f);
        const DrawVertex strip[4] = {{corner(0, 3, ta), centre, low}, {corner(1, 2, ta), centre, low},
                                     {corner(1, 2, tb), centre, high}, {corner(0, 3, tb), centre, high}};
        AddInView(state, strip, out);
    }
}

void DrawListBuilder::AddInView(const DrawState& state, const DrawVertex (&corners)[4], DrawList& out) const {
    if (!OutsideView(corners)) out.AddQuad(state, corners);
}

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
