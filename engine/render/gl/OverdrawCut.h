#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/DrawList.h"

namespace engine {

/// Cuts away the parts of a camera pass's quads that a later opaque quad of the same pass paints
/// over, so a software rasteriser does not shade pixels that are overwritten in the same frame
/// (the sky behind the ground and the hills, far hills behind near ones).
///
/// - Exact in drawing order: an opaque quad is drawn unblended and without the stencil, so
///   whatever was drawn before it under its area never shows. Masks (which write the stencil)
///   are never cut.
/// - What is cut away stops INSET_PIXELS inside the opaque quad, so the pieces that remain
///   overlap it slightly and no pixel at the seam goes unpainted; a piece left wholly inside
///   the opaque quad by that margin goes as well.
/// - Only quads in one plane facing the camera (one clip-space w at all corners) are cut, so a
///   piece's texture coordinates and colours stay exact; quads smaller than MIN_SUBJECT_PIXELS
///   and opaque ones smaller than MIN_OCCLUDER_PIXELS are left alone (cutting costs more than
///   shading them), and a quad stops being cut once it is in MAX_PIECES pieces.
class OverdrawCut {
public:
    static constexpr float INSET_PIXELS = 1.0f;
    static constexpr float MIN_SUBJECT_PIXELS = 1024.0f;
    static constexpr float MIN_OCCLUDER_PIXELS = 4096.0f;
    static constexpr std::size_t MAX_PIECES = 24;

    /// Adds the quads of `pass` (a list of one pass, built with its view-projection) to `out`'s
    /// open pass in the same order and batches, less what later opaque quads hide.
    /// `screen`: the drawable's size in pixels.
    void Copy(const DrawList& pass, glm::vec2 screen, DrawList& out);

private:
    struct Corner {
        DrawVertex vertex;
        glm::vec2 pixel{0.0f};
    };
    using Piece = std::vector<Corner>;
    struct Occluder {
        std::size_t quad = 0;
        glm::vec2 from[4];  // edges in pixels, from[i] along unit direction[i], inside to the left
        glm::vec2 direction[4];
        int edges = 0;
        glm::vec4 box{0.0f};  // x0, y0, x1, y1 in pixels
    };

    /// A quad's corners in pixels, found once a frame for both its parts: hiding and hidden.
    struct Projected {
        Corner corners[4];
        bool flat = false;        // in front of the eye, one w at every corner
        float signedArea = 0.0f;  // pixels; positive when the corners run anticlockwise
        float Area() const { return std::abs(signedArea); }
    };

    /// The corners of quad `q` in pixels; false when some corner is behind the eye or the
    /// corners' w differ (the quad is not flat to the screen).
    bool Project(const std::vector<DrawVertex>& vertices, std::size_t q, Projected& out) const;
    void FindOccluders(const DrawList& pass);
    /// The pieces of quad `q` that no later occluder hides, into m_pieces; false when none hides any of it.
    bool Cut(std::size_t q, const Corner (&corners)[4]);
    /// `piece` less `occluder`, added to m_next; false (and nothing added) when it misses.
    bool Subtract(const Piece& piece, const Occluder& occluder);
    /// Whether the piece lies within the occluder itself (a strip of the inset the occluder paints anyway).
    static bool Inside(const Piece& piece, const Occluder& occluder);
    void Emit(const DrawState& state, const Piece& piece, DrawList& out) const;

    glm::mat4 m_viewProjection{1.0f};
    glm::vec2 m_screen{1.0f};
    std::vector<Projected> m_projected;  // of every quad of the pass
    std::vector<Occluder> m_occluders;
    std::vector<Piece> m_pieces, m_next;
    Piece m_input, m_inside, m_outside;
};

}  // namespace engine
