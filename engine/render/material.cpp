/*
 * Builds materials from a shader name, a Shader object or a JSON file, and keeps the shader's
 * name, kind and optional source object in step. Parse constructs through the named-shader path,
 * then fills in the remaining values key by key, loading textures through the current engine's
 * asset store. SetPass connects a material to immediate-mode drawing by storing it in the state
 * that GL::End reads.
 */
#include "engine/render/material.hpp"

#include <cmath>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/movie_texture.hpp"
#include "engine/scene/asset_store.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/scene_error.hpp"

namespace engine {

namespace {

// Both bounds are inclusive and shape the message: 3 and 4 read "3 to 4 numbers", while 2 and 2
// read just "2 numbers".
std::vector<float> ReadNumbers(const nlohmann::json& value, const std::string& key, std::size_t least,
                               std::size_t most) {
  if (!value.is_array() || value.size() < least || value.size() > most) {
    throw FormatError("\"" + key + "\" needs an array of " + std::to_string(least) +
                      (least == most ? "" : " to " + std::to_string(most)) + " numbers");
  }
  std::vector<float> numbers;
  for (const nlohmann::json& item : value) {
    // The type test comes first because get<double>() on a string would throw the JSON library's
    // own exception instead of a FormatError.
    if (!item.is_number() || !std::isfinite(item.get<double>())) {
      throw FormatError("\"" + key + "\" holds something that is not a finite number");
    }
    numbers.push_back(item.get<float>());
  }
  return numbers;
}

Vector2 ReadVector2(const nlohmann::json& value, const std::string& key) {
  const auto v = ReadNumbers(value, key, 2, 2);
  return Vector2(v[0], v[1]);
}

}  // namespace

Material::Material(const std::string& shaderName) { set_shader(shaderName); }

Material::Material(Shader* shader) {
  if (shader == nullptr) throw ArgumentError("a material needs a shader, not null");
  shaderName_ = shader->name();
  // A shader without a built-in kind is a source shader. It keeps UnlitColor as the kind for
  // drawing that does not run its program, and only then is the object itself remembered.
  if (const auto kind = shader->kind()) {
    shaderKind_ = *kind;
  } else {
    shaderKind_ = detail::ShaderKind::UnlitColor;
    sourceShader_ = shader;
  }
}

void Material::set_shader(const std::string& shaderName) {
  // Looked up before any member changes, so an unknown name throws and leaves the material with
  // its old shader.
  const auto kind = detail::FindShader(shaderName);
  if (!kind)
    throw ArgumentError("no shader named '" + shaderName + "' (known: " + detail::ShaderNames() + ")");
  shaderName_ = shaderName;
  shaderKind_ = *kind;
  sourceShader_ = nullptr;
}

bool Material::SetPass(int pass) {
  if (pass != 0) return false;
  // sourceShader() is also null for a built-in shader or a destroyed one; both skip the support
  // check and are accepted.
  if (Shader* shader = sourceShader(); shader != nullptr && !shader->isSupported()) return false;
  detail::ImmediateState::Instance().pass = this;
  return true;
}

std::unique_ptr<Material> Material::Clone() const {
  // The default shader set here is overwritten at once. The shader members are copied directly
  // because set_shader would clear the source shader and throw on a name FindShader does not know.
  // A new member must be added to this list, or clones will keep its default.
  auto copy = std::make_unique<Material>();
  copy->shaderName_ = shaderName_;
  copy->shaderKind_ = shaderKind_;
  copy->sourceShader_ = sourceShader_;
  // A material named "wall" gives a clone named "wall (Instance)".
  copy->set_name(name() + " (Instance)");
  copy->color_ = color_;
  copy->mainTexture_ = mainTexture_;
  copy->mainTextureOffset_ = mainTextureOffset_;
  copy->mainTextureScale_ = mainTextureScale_;
  return copy;
}

std::unique_ptr<Material> Material::Parse(const std::string& bytes, const std::string& path) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::exception& error) {
    throw FormatError(std::string("not valid JSON: ") + error.what());
  }
  if (!document.is_object()) throw FormatError("a material file holds one JSON object");
  auto shader = document.find("shader");
  if (shader == document.end() || !shader->is_string()) throw FormatError("\"shader\" must name a shader");
  std::unique_ptr<Material> material;
  try {
    material = std::make_unique<Material>(shader->get<std::string>());
  } catch (const ArgumentError& error) {
    // A bad shader name is an argument error to the constructor, but here it comes from the file's
    // content, so it is reported as a FormatError.
    throw FormatError(error.what());
  }
  material->set_name(path);
  // Every key must be known, so a misspelt one fails the load instead of being silently ignored.
  for (const auto& [key, value] : document.items()) {
    if (key == "shader") continue;
    if (key == "color") {
      const auto c = ReadNumbers(value, key, 3, 4);
      // Three numbers mean an opaque colour: [1, 0, 0] is read as red with alpha 1.
      material->color_ = Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f);
    } else if (key == "mainTexture") {
      if (!value.is_string()) throw FormatError("\"mainTexture\" must be a texture path");
      const std::string texturePath = value.get<std::string>();
      detail::AssetStore& assets = detail::Engine::Current().assets();
      if (!texturePath.ends_with(".ogv")) {
        // The cast is not checked at run time; it relies on the store returning the type asked
        // for. A load error here is not caught and leaves Parse.
        material->mainTexture_ = static_cast<Texture*>(&assets.LoadAsset(texturePath, typeid(Texture2D)));
        continue;
      }
      // A movie is decoration with a still to stand in for it: one that
      // cannot be read leaves the material without a texture, said once,
      // instead of stopping the scene that shows it.
      try {
        material->mainTexture_ = static_cast<Texture*>(&assets.LoadAsset(texturePath, typeid(MovieTexture)));
      } catch (const SceneError& error) {
        // Only a SceneError is absorbed. The loop then goes on, so the keys that follow still
        // apply.
        Debug::LogError(error.what());
      }
    } else if (key == "mainTextureOffset") {
      material->mainTextureOffset_ = ReadVector2(value, key);
    } else if (key == "mainTextureScale") {
      material->mainTextureScale_ = ReadVector2(value, key);
    } else {
      throw FormatError("unknown key '" + key + "'");
    }
  }
  return material;
}

}  // namespace engine
