/*
 * Turns a JSON reference that may point at any kind of object into a pointer. The keys pick the
 * route: "ref" alone gives a game object, "ref" with "component" a component, and "asset" with
 * "type" an asset loaded through the context.
 */
#include "engine/scene/asset_store.hpp"
#include "engine/scene/field_codec.hpp"

namespace engine::detail {

Object* ResolveAnyReference(const nlohmann::json& value, FieldContext& context) {
  if (value.is_null()) return nullptr;
  if (!value.is_object()) context.Fail("expected {\"ref\": id}, {\"asset\": path, \"type\": kind} or null");
  for (const auto& item : value.items()) {
    const std::string& key = item.key();
    if (key != "ref" && key != "asset" && key != "component" && key != "type") {
      context.Fail("unknown reference key '" + key + "'");
    }
  }
  if (value.contains("ref")) {
    if (value.contains("type")) context.Fail("a scene object takes no \"type\"");
    if (!value.contains("component")) return ResolveReference<GameObject>(value, context);
    return ResolveReference<Component>(value, context);
  }
  auto asset = value.find("asset");
  // The code relies on Fail not returning: the next line already dereferences the iterator checked
  // here.
  if (asset == value.end()) context.Fail("expected {\"ref\": id}, {\"asset\": path, \"type\": kind} or null");
  if (!asset->is_string()) context.Fail("\"asset\" must be a path");
  auto kind = value.find("type");
  if (kind == value.end() || !kind->is_string()) context.Fail("an asset here needs its \"type\", such as \"Material\"");
  // Maps the name given at registration to the type by which LoadAsset finds its loader.
  const std::optional<std::type_index> type = AssetStore::FindKind(kind->get<std::string>());
  if (!type) context.Fail("unknown asset type '" + kind->get<std::string>() + "'");
  return &context.LoadAsset(asset->get<std::string>(), *type);
}

}  // namespace engine::detail
