/*
 * Links the two sections, looks up the uniform locations once, and on each Use makes the program
 * current and loads the settings into it.
 */
#include "engine/render/shader_program.hpp"

#include <epoxy/gl.h>

#include "engine/render/glsl_link.hpp"
#include "engine/render/graphics_context.hpp"

namespace engine::detail {

ShaderProgram::ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource)
    : program_(LinkGlslProgram(vertexSource, fragmentSource)) {
  matrix_ = glGetUniformLocation(program_, "matrix");
  tint_ = glGetUniformLocation(program_, "tint");
  image_ = glGetUniformLocation(program_, "image");
}

ShaderProgram::~ShaderProgram() {
  // GL calls need a context; once it has gone, the name is simply dropped.
  if (HasGraphicsContext()) glDeleteProgram(program_);
}

void ShaderProgram::Use(const GlProgram::Settings& settings) const {
  // Must come first: the glUniform calls below write to the program in use.
  glUseProgram(program_);
  // A location of -1 (a uniform the source leaves out) is ignored by GL.
  glUniformMatrix4fv(matrix_, 1, GL_FALSE, settings.matrix.data());
  glUniform4f(tint_, settings.color.r, settings.color.g, settings.color.b, settings.color.a);
  // Unit 0 is the one the texture is bound to just below.
  glUniform1i(image_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, settings.texture);
}

}  // namespace engine::detail
