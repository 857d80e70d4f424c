#pragma once

#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace Tamprig {

/// Confetti drawn by the UI, so it bursts over whatever the screens above the level show (a
/// world effect draws under every overlay canvas). Pieces shoot up from both bottom corners of
/// its rect, tumble under gravity and fade out.
///
/// - The pieces are made on the first Play and kept: playing again reuses them.
/// - Runs on unscaled time, so a paused game still celebrates.
class UIConfetti : public engine::Component {
public:
    /// Pieces per Play (split between the corners), at least 0.
    int m_count = 80;
    /// Seconds a piece lives, fading over its last third.
    float m_lifetime = 2.2f;
    std::string m_sprite = "Textures/particle_confetti";
    VINTREL_FIELDS(UIConfetti, m_count, m_lifetime, m_sprite)

    /// Design units per second squared, pulling the pieces down.
    static constexpr float GRAVITY = 2200.0f;

    void Play();
    bool IsPlaying() const { return m_age >= 0 && m_age < m_lifetime; }

protected:
    void OnUpdate() override;

private:
    struct Piece {
        engine::Image* image = nullptr;
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float spin = 0;  // degrees per second
    };
    void MakePieces();
    void Launch(Piece& piece, bool fromLeft);

    std::vector<Piece> m_pieces;
    float m_age = -1;
    std::minstd_rand m_random{20261223u};  // its own, so confetti never shifts the game's draws
};

}  // namespace Tamprig
