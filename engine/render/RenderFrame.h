#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/SortingKey.h"
#include "engine/render/SpriteEnums.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class ParticleSystem;
class SpriteMask;
class SpriteRenderer;

/// One thing a camera draws, already in drawing order within its pass.
///
/// A mask sits at the back end of its range, so it comes before every renderer it acts on;
/// a renderer with a mask interaction is masked by the masks met earlier in the pass whose
/// range holds its (layer, order): maskBack < key <= maskFront.
struct SceneDraw {
    enum class Kind { Sprite, Mask, Particles };
    Kind kind = Kind::Sprite;
    const SpriteRenderer* sprite = nullptr;
    const SpriteMask* mask = nullptr;
    const ParticleSystem* particles = nullptr;
    glm::mat4 model{1.0f};  // local to world (identity for world-space particles)
    int layer = 0;          // index in the project's sorting layers (-1: a mask acting on everything)
    int order = 0;          // sorting order within the layer
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;  // sprites
    SortingKey maskBack;    // masks: the range they act on, with layers as indices
    SortingKey maskFront;
};

/// Everything one camera sees, back to front.
struct CameraPass {
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<SceneDraw> draws;
};

/// One UI element of a canvas, in drawing order.
struct UiDraw {
    const Graphic* graphic = nullptr;
    glm::mat4 model{1.0f};   // the graphic's local space to the canvas pass's space
    glm::vec4 rect{0.0f};    // x, y, width, height in the graphic's local space
    glm::vec4 color{1.0f};   // the graphic's colour with the canvas groups' alpha applied
};

/// A canvas and its graphics; passes are drawn over the cameras in ascending sorting order.
struct CanvasPass {
    const Canvas* canvas = nullptr;
    int sortingOrder = 0;
    glm::mat4 viewProjection{1.0f};  // screen pixels for overlays, the camera's for camera canvases
    std::vector<UiDraw> draws;
};

/// What the engine hands the renderer each frame.
struct RenderFrame {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<CameraPass> cameras;    // in camera depth order
    std::vector<CanvasPass> canvases;   // in sorting order
    void Clear() {
        cameras.clear();
        canvases.clear();
    }
};

}  // namespace engine
