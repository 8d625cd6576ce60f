/*
 * Registers MeshRenderer by name; it adds no fields of its own.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/scene/type_builder.hpp"

namespace engine {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer, Renderer>& type) { type.Name("MeshRenderer"); }

}  // namespace engine
