#pragma once

namespace engine {

// Registers the rendering component classes (Camera, MeshFilter,
// MeshRenderer, TextMesh) and the loaders of textures (.png, .jpg, .jpeg),
// movie textures (.ogv) and materials (.json). Safe to call more than once.
void RegisterRenderTypes();

}  // namespace engine
