#pragma once
// The GLSL program of a source shader: its two sections compiled and linked
// with the renderer's attribute names bound to the vertex layout, so a
// source draws the same vertices as the built-in program.

#include <string>

#include "engine/render/gl_program.hpp"

namespace engine::detail {

class ShaderProgram {
 public:
  // Needs a current GL context; throws std::runtime_error with GLSL's
  // complaint when a section does not compile or the two do not link.
  ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Sets the uniforms the source declares (matrix, tint, image) from the
  // settings; uvTransform and the switches have no uniform here.
  void Use(const GlProgram::Settings& settings) const;

 private:
  unsigned int program_ = 0;
  int matrix_ = -1;
  int tint_ = -1;
  int image_ = -1;
};

}  // namespace engine::detail
