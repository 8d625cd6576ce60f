#pragma once
// The part of an object that draws it with a material. Assigning a material
// (material or sharedMaterial) shares it: changes to it show on every
// renderer that holds it. Reading material() gives this renderer a copy of
// its own the first time after an assignment, so colouring it leaves every
// other renderer as it was; from then on sharedMaterial() is that copy too.

#include <memory>

#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

template <class T, class Base>
class TypeBuilder;

class Renderer : public Component {
 public:
  static void Describe(TypeBuilder<Renderer, Component>& type);

  // This renderer's own material, copied from the shared one on first use
  // (a new default material when none is set).
  Material* material();
  void set_material(Material* material) { set_sharedMaterial(material); }
  // Null when none is set or it was destroyed.
  Material* sharedMaterial() const { return material_.get(); }
  void set_sharedMaterial(Material* material);

  // A disabled renderer draws nothing.
  bool enabled = true;

 protected:
  Renderer() = default;

 private:
  Ref<Material> material_;
  std::unique_ptr<Material> ownCopy_;
};

}  // namespace engine
