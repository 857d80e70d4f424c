#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A world with every engine subsystem in it, as the game and its tools run: the core World
/// stays ignorant of them, and this floor above wires them in. It puts the services in the
/// world in this order (they go in reverse): input, preferences, device, renderer, resources,
/// scene loader, and the component registry for copies and type names. It registers, per
/// frame, the input step and pause request [Input], the fixed-rate physics [Physics], the
/// collected frame drawn [Draw] and presented [Present], and scene switches [SceneSwitch].
class GameWorld : public World {
public:
    struct Settings {
        std::filesystem::path assets_root = "assets";
        std::unique_ptr<Prefs> prefs;           // default: in memory
        std::unique_ptr<Device> device;         // default: headless
        std::unique_ptr<InputSource> input;     // default: none
        std::unique_ptr<Renderer> renderer;     // default: draws nothing
        float fixed_frame_time = 1.0f / 60.0f;  // 0: frames are timed by the caller
        std::uint64_t seed = 0;
    };

    explicit GameWorld(Settings settings);
    GameWorld() : GameWorld(Settings{}) {}
};

}  // namespace engine
