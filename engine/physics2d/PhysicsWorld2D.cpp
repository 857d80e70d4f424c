#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

void PhysicsWorld2D::StepAll(World&, float) {}

}  // namespace engine
