#pragma once
// What a material draws with: one of the built-in shaders (shader_kind.hpp)
// or a GLSL program made from source text. The text holds two sections, each
// opened by a line of its own, "[vertex]" and "[fragment]", in either order
// and once each; only blank lines may come before the first:
//
//   [vertex]
//   #version 330 core
//   in vec3 position;
//   in vec4 color;
//   uniform mat4 matrix;
//   out vec4 shade;
//   void main() { shade = color; gl_Position = matrix * vec4(position, 1.0); }
//   [fragment]
//   #version 330 core
//   in vec4 shade;
//   out vec4 result;
//   void main() { result = shade; }
//
// Each section is a whole GLSL 3.30 core shader. The renderer feeds the
// attributes position (vec3), uv (vec2) and color (vec4: the colour GL::Color
// gave the vertex) and sets the uniforms matrix (mat4: the projection times
// the model view), tint (vec4: the material's colour) and image (sampler2D:
// the material's main texture); a source may leave out any of them.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/shader_kind.hpp"
#include "engine/scene/object.hpp"

namespace engine {

namespace detail {
class ShaderProgram;
}

class Shader final : public Object {
 public:
  // An unknown name is an ArgumentError that lists the known ones.
  static std::unique_ptr<Shader> BuiltIn(const std::string& name);
  // Never throws: a text that does not hold both sections makes a shader
  // that is not supported.
  static std::unique_ptr<Shader> FromSource(std::string name, const std::string& source);
  ~Shader() override;

  // A built-in shader always is. A source shader is when its text holds both
  // sections and, while a graphics context exists, when they compile and link
  // there (tried once; GLSL's complaint goes to the log as a warning). Without
  // a context the sections alone decide, so headless runs judge a text the
  // same way on every machine.
  bool isSupported();
  // Set for a built-in shader, none for a source shader.
  std::optional<detail::ShaderKind> kind() const { return kind_; }
  // The linked program of a source shader; null for a built-in one, one that
  // is not supported, or without a graphics context.
  const detail::ShaderProgram* program();

 private:
  struct Sections {
    std::string vertex;
    std::string fragment;
  };
  Shader(std::string name, std::optional<detail::ShaderKind> kind, std::optional<Sections> sections);
  static std::optional<Sections> Split(const std::string& source);

  std::optional<detail::ShaderKind> kind_;
  std::optional<Sections> sections_;
  std::unique_ptr<detail::ShaderProgram> program_;
  bool compileTried_ = false;
};

}  // namespace engine
