#pragma once

namespace engine {

// Registers the physics components (Rigidbody and the colliders), so scene
// files can name them. Calling it again does nothing.
void RegisterPhysicsTypes();

}  // namespace engine
