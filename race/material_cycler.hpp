#pragma once
// A round-robin pool of scene materials that show pictures chosen by key.
// Each request takes the next pool material, gives it the 2D texture
// resource named texturePrefix + key + textureSuffix and hands it out, so a
// picture stays on screen until the pool has gone round once more. Keys come
// from outside (the score service); the callers lower-case them.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"

class MaterialCycler : public engine::MonoBehaviour {
 public:
  // Longest key that can name a picture.
  static constexpr std::size_t kMaxKeyLength = 32;

  static void Describe(engine::TypeBuilder<MaterialCycler, engine::MonoBehaviour>& type);

  // The next pool material showing the key's picture, or fallbackMaterial
  // when there is no such picture; the pool moves on either way. A key that
  // is not a plain name (see IsPictureKey) has no picture. An empty pool, or
  // a slot without a material, gives fallbackMaterial and leaves the pool
  // where it is (logged: the scene is misconfigured). The result may be
  // null when the fallback is unset.
  engine::Material* GetMaterial(const std::string& key);
  // Keys are lower-cased before the lookup by their callers, in ASCII only,
  // so that a key finds its picture on every device whatever its locale.
  static std::string LowerCaseKey(std::string key);
  void ResetIndex();

  // Whether the key, lower-cased in ASCII, is 1 to 32 of a-z, 0-9, '_' and
  // '-': nothing that could leave the picture folder or read oddly as a
  // file name.
  static bool IsPictureKey(const std::string& key);

  std::vector<engine::Ref<engine::Material>> materials;
  std::string texturePrefix;
  std::string textureSuffix;
  engine::Ref<engine::Material> fallbackMaterial;

  int nextIndex = 0;
};
