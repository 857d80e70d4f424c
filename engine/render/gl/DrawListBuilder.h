#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/render/gl/DrawList.h"
#include "engine/render/gl/OverdrawCut.h"
#include "engine/render/gl/QuadGeometry.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextMesher.h"

namespace engine {

class FontLibrary;
class Texture;
struct GradientKnot;
struct TextureCoverage;

/// Turns a collected frame into the quads and batches of a DrawList, in drawing order, on
/// the CPU. Cameras come first, each clearing with its colour, then the canvases over them.
///
/// Masks go into the stencil only where they matter: before a renderer with a mask
/// interaction, the masks met earlier in its pass whose range holds the renderer's
/// (layer, order) are made the stencil's content, adding and taking out masks as needed.
/// Renderers without an interaction batch straight across masks. A renderer visible inside
/// just one mask whose picture is a plain opaque rectangle in its own plane is cut to that
/// rectangle on the CPU instead, and the mask never reaches the stencil for it.
class DrawListBuilder {
public:
    explicit DrawListBuilder(FontLibrary& fonts);

    /// `screen`: the drawable's size in pixels (for text sharpness).
    void Build(const RenderFrame& frame, glm::vec2 screen, DrawList& out);
    /// A texture stretched over the whole screen (immediate mode), into its own pass.
    void BuildScreenTexture(const Texture& texture, const glm::vec4& color, DrawList& out) const;
    /// Call after the frame has been drawn.
    void EndFrame() { m_atlas.EndFrame(); }

    const Texture& GetParticleTexture() const { return *m_particleTexture; }
    GlyphAtlas& GetAtlas() { return m_atlas; }

private:
    /// Decodes the frame's new textures together (the first frame shows most of them).
    void DecodeTextures(const RenderFrame& frame);
    void AddCameraPass(const RenderFrame& frame, const CameraPass& pass, bool first, glm::vec2 screen, DrawList& out);
    void AddCanvasPass(const CanvasPass& pass, glm::vec2 screen, DrawList& out);
    /// The masks met so far that act on the renderer, into m_wantedMasks.
    void FindWantedMasks(const SceneDraw& draw);
    void SyncMasks(const SceneDraw& draw, DrawList& out);
    /// Whether m_wantedMasks is one plain rectangle in the renderer's plane; sets m_clipWindow.
    bool ClipsToOneRectangle(const SceneDraw& draw);
    /// `clip`: cut to m_clipWindow instead of using the stencil.
    void AddSprite(const SceneDraw& draw, bool clip, DrawList& out);
    void AddPolygon(const SceneDraw& draw, bool clip, DrawList& out);
    void AddMask(const SceneDraw& draw, StencilMode mode, DrawList& out);
    void AddParticles(const SceneDraw& draw, DrawList& out);
    void AddUiQuad(const UiDraw& draw, DrawList& out);
    void AddText(const UiDraw& draw, const glm::mat4& view_projection, glm::vec2 screen, DrawList& out);
    /// The quads of `quad`'s fill into m_quads.
    void MakeQuads(const QuadDraw& quad);
    const Texture* TextureOf(const QuadDraw& quad) const;
    /// Moves m_quads through `model` into the list.
    void Emit(const DrawState& state, const glm::mat4& model, const glm::vec4& color, DrawList& out);
    /// Emit for a camera's sprite: m_quads cut to what its texture shows, opaque pieces apart
    /// (and first: pieces of one sprite never overlap), quads outside the view left out.
    void EmitCovered(DrawState state, const glm::mat4& model, const glm::vec4& color, bool clip, DrawList& out);
    void AddInView(const DrawState& state, const DrawVertex (&corners)[4], DrawList& out) const;
    /// Whether a piece shows whole rows of a gradient texture (and can be drawn without it).
    static bool IsGradientStrip(const LocalQuad& quad, const TextureCoverage& coverage);
    /// The piece as strips of vertex colours between the gradient's knots, with no texture to sample.
    void AddGradient(const LocalQuad& quad, const std::vector<GradientKnot>& knots, DrawState state, const glm::mat4& model,
                     const glm::vec4& tint, DrawList& out);
    bool OutsideView(const DrawVertex (&corners)[4]) const;

    std::shared_ptr<Texture> m_white;
    std::shared_ptr<Texture> m_particleTexture;
    GlyphAtlas m_atlas;
    TextMesher m_text;
    std::vector<LocalQuad> m_quads;
    std::vector<CoveredQuad> m_covered;
    std::vector<const Texture*> m_textures;
    glm::mat4 m_viewProjection{1.0f};  // of the camera pass being built
    std::vector<GlyphQuad> m_glyphs;
    std::vector<const SceneDraw*> m_metMasks;      // masks of the pass so far
    std::vector<const SceneDraw*> m_stencilMasks;  // masks now counted into the stencil
    std::vector<const SceneDraw*> m_wantedMasks;
    glm::vec2 m_clipWindow[4];  // world xy corners of the mask a sprite is cut to
    std::vector<DrawVertex> m_polygon;
    std::vector<DrawVertex> m_clipped;
    std::vector<float> m_stripStops;
    DrawList m_cameraQuads;  // the camera pass being built, before OverdrawCut
    OverdrawCut m_overdraw;
};

}  // namespace engine
