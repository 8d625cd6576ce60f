/*
 * Makes the rendering classes and asset formats known to the scene and asset code. Components are
 * registered by class alone, while each asset loader ties a name and a C++ type to file extensions
 * and to a function that builds the object from the file's bytes and path.
 */
#include "engine/render/render_types.hpp"

#include <typeindex>

#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/movie_texture.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/asset_store.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void RegisterRenderTypes() {
  RegisterType<Camera>();
  RegisterType<MeshFilter>();
  RegisterType<MeshRenderer>();
  RegisterType<TextMesh>();
  detail::AssetStore::RegisterLoader("Texture2D", std::type_index(typeid(Texture2D)), {".png", ".jpg", ".jpeg"},
                                     [](const std::string& bytes, const std::string& path) {
                                       // The explicit conversion makes the lambda return an owning
                                       // base pointer instead of one to the concrete type.
                                       return std::unique_ptr<Object>(Texture2D::Decode(bytes, path));
                                     });
  detail::AssetStore::RegisterLoader("MovieTexture", std::type_index(typeid(MovieTexture)), {".ogv"},
                                     [](const std::string& bytes, const std::string& path) {
                                       // Decode runs through the whole movie, so a damaged file
                                       // fails at load.
                                       return std::unique_ptr<Object>(MovieTexture::Decode(bytes, path));
                                     });
  detail::AssetStore::RegisterLoader("Material", std::type_index(typeid(Material)), {".json"},
                                     [](const std::string& bytes, const std::string& path) {
                                       return std::unique_ptr<Object>(Material::Parse(bytes, path));
                                     });
}

}  // namespace engine
