#pragma once
// How a renderer colours what it draws: a built-in shader by name, a colour,
// and a main texture with its offset and scale. Textures are shared, never
// copied, so painting a texture shows on every material that uses it.
//
// Material files (materials/*.json):
//   {"shader": "Unlit/Texture", "color": [r, g, b, a], "mainTexture": "textures/x.png",
//    "mainTextureOffset": [u, v], "mainTextureScale": [u, v]}
// every key but "shader" optional.

#include <memory>
#include <string>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/shader_kind.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class Material final : public Object {
 public:
  // An unknown shader name is an ArgumentError that lists the known ones.
  explicit Material(const std::string& shaderName = "Unlit/Texture");

  // A separate material with the same values and the same texture.
  std::unique_ptr<Material> Clone() const;
  // Reads a material file; textures are loaded through the current engine's assets.
  static std::unique_ptr<Material> Parse(const std::string& bytes, const std::string& path);

  const std::string& shader() const { return shaderName_; }
  void set_shader(const std::string& shaderName);
  detail::ShaderKind shaderKind() const { return shaderKind_; }

  Color color() const { return color_; }
  void set_color(const Color& color) { color_ = color; }
  // Null when none is set (or it was destroyed).
  Texture* mainTexture() const { return mainTexture_.get(); }
  void set_mainTexture(Texture* texture) { mainTexture_ = texture; }
  Vector2 mainTextureOffset() const { return mainTextureOffset_; }
  void set_mainTextureOffset(const Vector2& offset) { mainTextureOffset_ = offset; }
  Vector2 mainTextureScale() const { return mainTextureScale_; }
  void set_mainTextureScale(const Vector2& scale) { mainTextureScale_ = scale; }

 private:
  std::string shaderName_;
  detail::ShaderKind shaderKind_ = detail::ShaderKind::UnlitTexture;
  Color color_ = Color::white();
  Ref<Texture> mainTexture_;
  Vector2 mainTextureOffset_{0.0f, 0.0f};
  Vector2 mainTextureScale_{1.0f, 1.0f};
};

}  // namespace engine
