#pragma once

namespace engine {

class World;

/// The 2D physics of one scene. (Placeholder: bodies arrive with the physics work.)
class PhysicsWorld2D {
public:
    /// Advances the physics of every loaded scene by `scaled_dt` seconds of game time.
    static void StepAll(World& world, float scaled_dt);
};

}  // namespace engine
