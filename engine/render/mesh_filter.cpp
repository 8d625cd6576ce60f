/*
 * Supplies the mesh that DrawCamera draws for an object without a TextMesh. The scene value fills
 * only primitive_; the first mesh() call builds the shape, and later calls return that same one.
 */
#include "engine/render/mesh_filter.hpp"

#include "engine/scene/type_builder.hpp"

namespace engine {

void MeshFilter::Describe(TypeBuilder<MeshFilter, Component>& type) {
  type.Name("MeshFilter").Field("mesh", &MeshFilter::primitive_);
}

Mesh* MeshFilter::mesh() {
  if (!mesh_ && primitive_) mesh_ = Mesh::CreatePrimitive(*primitive_);
  return mesh_.get();
}

void MeshFilter::set_mesh(std::unique_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  // Without this, set_mesh(nullptr) would bring the built-in shape back on the next mesh() call.
  primitive_.reset();
}

void FieldCodec<std::optional<PrimitiveType>>::Apply(std::optional<PrimitiveType>& field,
                                                     const nlohmann::json& value, FieldContext& context) {
  if (value.is_null()) {
    field.reset();
    return;
  }
  // A value that isn't a string becomes an empty name, which matches no branch and reaches Fail.
  const std::string name = value.is_string() ? value.get<std::string>() : std::string();
  if (name == "Quad") {
    field = PrimitiveType::Quad;
  } else if (name == "Cube") {
    field = PrimitiveType::Cube;
  } else if (name == "Plane") {
    field = PrimitiveType::Plane;
  } else {
    context.Fail("expected \"Quad\", \"Cube\", \"Plane\" or null");
  }
}

}  // namespace engine
