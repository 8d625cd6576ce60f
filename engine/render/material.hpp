#pragma once
// How a renderer colours what it draws: a shader (a built-in one by name, or
// a Shader object), a colour, and a main texture with its offset and scale.
// Textures and shaders are shared, never copied, so painting a texture shows
// on every material that uses it.
//
// Material files (materials/*.json):
//   {"shader": "Unlit/Texture", "color": [r, g, b, a], "mainTexture": "textures/x.png",
//    "mainTextureOffset": [u, v], "mainTextureScale": [u, v]}
// every key but "shader" optional. A main texture ending in .ogv is a MovieTexture;
// a movie that cannot be read logs an error and leaves the material without a
// texture (its still stands in), while a picture that cannot be read fails the load.

#include <memory>
#include <string>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_kind.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class Material final : public Object {
 public:
  // An unknown shader name is an ArgumentError that lists the known ones.
  explicit Material(const std::string& shaderName = "Unlit/Texture");
  // A built-in shader draws as by its name. A source shader runs its program
  // in GL's batches after SetPass; renderers draw such a material as
  // Unlit/Color, and so does GL once the shader is destroyed. Null is an
  // ArgumentError.
  explicit Material(Shader* shader);

  // A separate material with the same values and the same texture.
  std::unique_ptr<Material> Clone() const;
  // Reads a material file; textures are loaded through the current engine's assets.
  static std::unique_ptr<Material> Parse(const std::string& bytes, const std::string& path);

  // The built-in shader's name, or the source shader's.
  const std::string& shader() const { return shaderName_; }
  // Draws with that built-in shader from now on, also after a source shader.
  void set_shader(const std::string& shaderName);
  detail::ShaderKind shaderKind() const { return shaderKind_; }
  // The source shader it was made from; null for a built-in shader, or once
  // that shader is destroyed.
  Shader* sourceShader() const { return sourceShader_.get(); }

  // Makes this material the one GL's batches draw with, from the next
  // GL::Begin until another SetPass or the end of the camera's OnPostRender.
  // There is one pass, 0; another pass, or a source shader this device cannot
  // use, gives false and changes nothing.
  bool SetPass(int pass);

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
  Ref<Shader> sourceShader_;
  Color color_ = Color::white();
  Ref<Texture> mainTexture_;
  Vector2 mainTextureOffset_{0.0f, 0.0f};
  Vector2 mainTextureScale_{1.0f, 1.0f};
};

}  // namespace engine
