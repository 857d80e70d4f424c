#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Particle.h"
#include "engine/render/SortingKey.h"
#include "engine/render/SpriteEnums.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextRun.h"

namespace engine {

class Texture;

// The frame is plain data: what to draw, never the components that asked for it, so a
// backend needs to know nothing of sprites, widgets or scenes. Textures, particles, outlines
// and text runs are borrowed from their owners: valid until the next frame is collected.

/// What a draw samples when it names no texture of its own.
enum class StockTexture {
    None,     // the draw's texture; nullptr shows the missing-texture placeholder
    White,    // plain colour
    SoftDot,  // the default particle
};

/// How a quad's picture fills its rectangle.
enum class QuadFill {
    Simple,      // stretched over it
    Sliced,      // nine slices: the frame's borders keep their size, the middle stretches
    Tiled,       // borders as sliced, the middle and edges repeated at the picture's size
    Horizontal,  // the first fillAmount of the width (the last when reversed)
    Vertical,    // the first fillAmount of the height (the last when reversed)
    Radial360,   // a pie from the bottom centre, clockwise (anticlockwise when reversed)
};

/// A textured or coloured rectangle in its drawable's local space.
struct QuadDraw {
    const Texture* texture = nullptr;
    StockTexture stock = StockTexture::None;
    glm::vec4 rect{0.0f};  // x, y, width, height in local units
    SpriteFrame frame;     // where the picture lies in the texture, its borders and size in local units
    QuadFill fill = QuadFill::Simple;
    float fillAmount = 1.0f;  // 0..1
    bool fillReversed = false;
    bool flipX = false;  // mirrors the picture inside the rectangle
    bool flipY = false;
    bool trim = true;  // cut to the texture's visible texels (nothing drawn changes)
};

/// One thing the cameras draw.
///
/// In a camera's pass a mask sits at the back end of its range, so it comes before every renderer it acts on;
/// a renderer with a mask interaction is masked by the masks met earlier in the pass whose
/// range holds its (layer, order): maskBack < key <= maskFront.
struct SceneDraw {
    enum class Kind { Sprite, Mask, Particles, Polygon };
    // Made for every drawable of every frame: the members take their defaults without the
    // object being zeroed first (which value-initialising a defaulted constructor does).
    SceneDraw() {}  // NOLINT(modernize-use-equals-default)
    Kind kind = Kind::Sprite;
    glm::mat4 model{1.0f};  // local to world (identity for world-space particles)
    glm::vec4 color{1.0f};  // tint of sprites and polygons
    QuadDraw quad;          // sprites and masks; the texture (and its uv rect) of particles and polygons too
    /// Polygons: the convex part of the quad drawn, corners in order around it (either way
    /// round), 0..1 across the quad's rectangle and its uv rectangle alike.
    std::span<const glm::vec2> outline;
    std::span<const Particle> particles;  // particles: squares of their size turned by their rotation
    float alphaCutoff = 0.0f;             // masks: texels at or below are outside the shape
    int layer = 0;                        // index in the project's sorting layers (-1: a mask acting on everything)
    int order = 0;                        // sorting order within the layer
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;  // sprites and polygons
    SortingKey maskBack;                                                  // masks: the range they act on, with layers as indices
    SortingKey maskFront;
};

/// Everything one camera sees, back to front.
struct CameraPass {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<std::uint32_t> order;  // indices into RenderFrame::sceneDraws, in drawing order
};

/// Styled runs laid out in a rectangle, the glyphs rasterised by the backend at the size
/// they cover on screen.
struct TextDraw {
    std::span<const TextRun> runs;
    std::string font;          // a font name the backend resolves; empty for the default face
    TextLayoutOptions layout;  // the rectangle in local units, alignment, wrap and spacing
    glm::vec4 tint{1.0f};      // times each run's colour
    float fade = 1.0f;         // times each run's alpha (the canvas groups' opacity)
};

/// One UI element of a canvas, in drawing order.
struct UiDraw {
    enum class Kind { Quad, Text };
    UiDraw() {}  // NOLINT(modernize-use-equals-default): as SceneDraw, not zeroed first
    Kind kind = Kind::Quad;
    glm::mat4 model{1.0f};  // the element's local space to the canvas pass's space
    glm::vec4 color{1.0f};  // the element's colour with the canvas groups' alpha applied
    QuadDraw quad;
    TextDraw text;
};

/// A canvas and its elements; passes are drawn over the cameras in ascending sorting order.
struct CanvasPass {
    int sortingOrder = 0;
    glm::mat4 viewProjection{1.0f};  // screen pixels for overlays, the camera's for camera canvases
    std::vector<UiDraw> draws;
};

/// What the engine hands the renderer each frame.
struct RenderFrame {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<SceneDraw> sceneDraws;  // what the cameras may draw, shared by their passes
    std::vector<CameraPass> cameras;    // in camera depth order
    std::vector<CanvasPass> canvases;   // in sorting order
    void Clear() {
        sceneDraws.clear();
        cameras.clear();
        canvases.clear();
    }
    /// The i-th draw of a camera pass.
    const SceneDraw& Draw(const CameraPass& pass, std::size_t i) const { return sceneDraws[pass.order[i]]; }
};

}  // namespace engine
