#pragma once
// Registers the Animation component and the clip loader (clips/*.json).

namespace engine {

// Safe to call more than once.
void RegisterAnimationTypes();

}  // namespace engine
