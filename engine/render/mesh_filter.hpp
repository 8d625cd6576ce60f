#pragma once
// Holds the mesh a MeshRenderer on the same object draws: a built-in one
// named in the scene file ("mesh": "Quad", "Cube" or "Plane") or one the game
// builds at run time. The filter owns its mesh.

#include <memory>
#include <optional>

#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/field_codec.hpp"

namespace engine {

template <class T, class Base>
class TypeBuilder;

class MeshFilter final : public Component {
 public:
  static void Describe(TypeBuilder<MeshFilter, Component>& type);

  // Null when no mesh is set.
  Mesh* mesh();
  void set_mesh(std::unique_ptr<Mesh> mesh);

 private:
  std::optional<PrimitiveType> primitive_;
  std::unique_ptr<Mesh> mesh_;
};

template <>
struct FieldCodec<std::optional<PrimitiveType>> {
  static void Apply(std::optional<PrimitiveType>& field, const nlohmann::json& value, FieldContext& context);
};

}  // namespace engine
