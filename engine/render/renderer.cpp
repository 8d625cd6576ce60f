#include "engine/render/renderer.hpp"

#include "engine/scene/type_builder.hpp"

namespace engine {

void Renderer::Describe(TypeBuilder<Renderer, Component>& type) {
  type.Name("Renderer").Field("material", &Renderer::material_).Field("enabled", &Renderer::enabled);
}

Material* Renderer::material() {
  Material* current = material_.get();
  if (current != nullptr && current == ownCopy_.get()) return current;
  // The previous copy goes: one copy per renderer, however often materials are assigned.
  ownCopy_ = current != nullptr ? current->Clone() : std::make_unique<Material>();
  material_ = ownCopy_.get();
  return ownCopy_.get();
}

void Renderer::set_sharedMaterial(Material* material) { material_ = material; }

}  // namespace engine
