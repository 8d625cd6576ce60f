/*
 * Hands out pool materials in turn, each showing the picture its key names. GetMaterial checks the
 * slot at nextIndex, then the key, then loads the texture, and returns the fallback if a step
 * fails. Materials are shared, not copied, so once the pool has gone round, a new picture also
 * replaces the old one wherever that material is still in use.
 */
#include "race/material_cycler.hpp"

#include <string>

#include "engine/core/debug.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_builder.hpp"

using engine::Material;

namespace {

bool IsPictureKeyCharacter(char c) {
  // Folds case for this test only: a key with capitals passes, but is later loaded with its
  // capitals unchanged.
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

std::string MaterialCycler::LowerCaseKey(std::string key) {
  for (char& c : key) {
    // Bytes outside A-Z, including those of multi-byte characters, are left as they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

void MaterialCycler::Describe(engine::TypeBuilder<MaterialCycler, engine::MonoBehaviour>& type) {
  type.Name("MaterialCycler")
      .Field("materials", &MaterialCycler::materials)
      .Field("texturePrefix", &MaterialCycler::texturePrefix)
      .Field("textureSuffix", &MaterialCycler::textureSuffix)
      .Field("fallbackMaterial", &MaterialCycler::fallbackMaterial);
}

bool MaterialCycler::IsPictureKey(const std::string& key) {
  if (key.empty() || key.size() > kMaxKeyLength) return false;
  for (char c : key) {
    if (!IsPictureKeyCharacter(c)) return false;
  }
  return true;
}

Material* MaterialCycler::GetMaterial(const std::string& key) {
  // Both fields are public, so the index may no longer fit the list. An empty pool also fails
  // here, which keeps the modulo below from dividing by zero.
  const bool inPool = nextIndex >= 0 && static_cast<std::size_t>(nextIndex) < materials.size();
  Material* pooled = inPool ? materials[static_cast<std::size_t>(nextIndex)].get() : nullptr;
  if (pooled == nullptr) {
    // Moving on would only skip the gap while the pool stays broken; the fallback keeps the display usable.
    engine::Debug::LogError("MaterialCycler on '" + name() + "': no pool material at index " +
                            std::to_string(nextIndex) + ", so the fallback material is used");
    return fallbackMaterial.get();
  }
  Material* result = fallbackMaterial.get();
  if (IsPictureKey(key)) {
    if (auto* texture = engine::Resources::Load<engine::Texture2D>(texturePrefix + key + textureSuffix)) {
      // Reached only once the texture has loaded, so a key without a picture leaves the slot's
      // earlier picture in place.
      pooled->set_mainTexture(texture);
      result = pooled;
    }
  }
  // In a pool of three, index 2 is followed by 0.
  nextIndex = (nextIndex + 1) % static_cast<int>(materials.size());
  return result;
}

void MaterialCycler::ResetIndex() { nextIndex = 0; }
