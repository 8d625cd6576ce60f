/*
 * Compiles the two sections, links them, and checks each step's status, turning a failure into an
 * exception that carries the driver's log. Each failure path deletes the GL objects made so far
 * before it throws, so the caller owns something only when a program name is returned.
 */
#include "engine/render/glsl_link.hpp"

#include <stdexcept>

#include <epoxy/gl.h>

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
    // A longer log is cut to 1023 characters and its terminator.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("the ") + what + " section does not compile: " + log);
  }
  return shader;
}

}  // namespace

unsigned int LinkGlslProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  const GLuint vertex = CompileSection(GL_VERTEX_SHADER, "vertex", vertexSource);
  GLuint fragment = 0;
  try {
    fragment = CompileSection(GL_FRAGMENT_SHADER, "fragment", fragmentSource);
  } catch (const std::runtime_error&) {
    // The vertex section already exists when the fragment section fails, and nobody else holds its
    // name.
    glDeleteShader(vertex);
    throw;
  }
  const GLuint program = glCreateProgram();
  // Attribute locations take effect at link time, so these calls must come before glLinkProgram.
  glBindAttribLocation(program, 0, "position");
  glBindAttribLocation(program, 1, "uv");
  glBindAttribLocation(program, 2, "color");
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it once the program that holds it is gone.
  // Doing it here covers both link outcomes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error(std::string("the sections do not link: ") + log);
  }
  return program;
}

}  // namespace engine::detail
