#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/prefs/Prefs.h"

namespace vintrel::test {

/// A headless world for tests: stepped frame by frame, with assets from the test assets
/// folder, an in-memory store, a headless device and a trace kept in memory.
class TestWorld {
public:
    explicit TestWorld(std::string assets = VINTREL_TEST_ASSETS);
    /// The same over a store of the test's own (a file-backed one outlives the world).
    TestWorld(std::string assets, std::unique_ptr<engine::Prefs> prefs);

    engine::World& operator*() { return *m_world; }
    engine::World* operator->() { return m_world.get(); }
    engine::World& Get() { return *m_world; }

    /// Runs n frames of the fixed frame time.
    void Step(int frames = 1);
    /// Pointer down at a screen position, applied to the next frame.
    void Press(glm::vec2 position = {270, 480});
    void Release();
    /// Pointer moved (held or not), applied to the next frame.
    void Move(glm::vec2 position);
    void Back();
    /// Any input event, applied to the next frame.
    void Queue(engine::InputEvent event);

    /// The trace's event names, in order.
    std::vector<std::string> Events() const;
    /// Log lines reported or written since the start.
    const std::vector<std::string>& LogLines() const { return m_log; }

private:
    std::unique_ptr<engine::World> m_world;
    std::vector<std::string> m_log;
};

}  // namespace vintrel::test
