#pragma once

#include <vector>

namespace engine {

class BaseRaycaster;
class World;

/// The raycasters the event system asks, in the order they were enabled. Per world.
class RaycasterRegistry {
public:
    static RaycasterRegistry& Of(World& world);

    void Add(BaseRaycaster& raycaster);
    void Remove(BaseRaycaster& raycaster);
    /// Registered raycasters stay valid: they leave the list when disabled, before they die.
    const std::vector<BaseRaycaster*>& GetAll() const { return m_raycasters; }

private:
    std::vector<BaseRaycaster*> m_raycasters;
};

}  // namespace engine
