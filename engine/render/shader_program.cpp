#include "engine/render/shader_program.hpp"

#include <stdexcept>

#include <epoxy/gl.h>

#include "engine/render/graphics_context.hpp"

namespace engine::detail {

namespace {

GLuint CompileSection(GLenum kind, const char* what, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("the ") + what + " section does not compile: " + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  const GLuint vertex = CompileSection(GL_VERTEX_SHADER, "vertex", vertexSource);
  GLuint fragment = 0;
  try {
    fragment = CompileSection(GL_FRAGMENT_SHADER, "fragment", fragmentSource);
  } catch (const std::runtime_error&) {
    glDeleteShader(vertex);
    throw;
  }
  program_ = glCreateProgram();
  // The locations GlProgram::DescribeVertexLayout gives the vertex streams.
  glBindAttribLocation(program_, 0, "position");
  glBindAttribLocation(program_, 1, "uv");
  glBindAttribLocation(program_, 2, "color");
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    glDeleteProgram(program_);
    throw std::runtime_error(std::string("the sections do not link: ") + log);
  }
  matrix_ = glGetUniformLocation(program_, "matrix");
  tint_ = glGetUniformLocation(program_, "tint");
  image_ = glGetUniformLocation(program_, "image");
}

ShaderProgram::~ShaderProgram() {
  if (HasGraphicsContext()) glDeleteProgram(program_);
}

void ShaderProgram::Use(const GlProgram::Settings& settings) const {
  glUseProgram(program_);
  // A location of -1 (a uniform the source leaves out) is ignored by GL.
  glUniformMatrix4fv(matrix_, 1, GL_FALSE, settings.matrix.data());
  glUniform4f(tint_, settings.color.r, settings.color.g, settings.color.b, settings.color.a);
  glUniform1i(image_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, settings.texture);
}

}  // namespace engine::detail
