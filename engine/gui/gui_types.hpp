#pragma once

namespace engine {

// Registers the loader of GUI skins (.json). Safe to call more than once.
void RegisterGuiTypes();

}  // namespace engine
