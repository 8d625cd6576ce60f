#pragma once

namespace engine {

// Registers the engine's own component classes, so scene files can name them.
void RegisterEngineTypes();

}  // namespace engine
