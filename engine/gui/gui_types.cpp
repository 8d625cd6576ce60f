/*
 * Lets the asset store load .json files as GUISkin objects, passing each file's bytes and path to
 * GUISkin::Parse and owning the result as an Object.
 */
#include "engine/gui/gui_types.hpp"

#include <typeindex>

#include "engine/gui/gui_skin.hpp"
#include "engine/scene/asset_store.hpp"

namespace engine {

void RegisterGuiTypes() {
  detail::AssetStore::RegisterLoader("GUISkin", std::type_index(typeid(GUISkin)), {".json"},
                                     [](const std::string& bytes, const std::string& path) {
                                       return std::unique_ptr<Object>(GUISkin::Parse(bytes, path));
                                     });
}

}  // namespace engine
