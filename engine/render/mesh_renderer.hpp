#pragma once
// Draws the mesh of the object's MeshFilter, or the text of its TextMesh,
// with this renderer's material.

#include "engine/render/renderer.hpp"

namespace engine {

class MeshRenderer final : public Renderer {
 public:
  static void Describe(TypeBuilder<MeshRenderer, Renderer>& type);
};

}  // namespace engine
