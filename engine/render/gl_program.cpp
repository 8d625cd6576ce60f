/*
 * Links the shared program, looks up its uniform locations once, and sets every uniform again on
 * each Use, so no draw inherits a switch or colour from the one before. DescribeVertexLayout
 * touches no program: it records the attribute layout in the vertex array bound at that moment.
 */
#include "engine/render/gl_program.hpp"

#include <string>

#include <epoxy/gl.h>

#include "engine/render/glsl_link.hpp"
#include "engine/render/graphics_context.hpp"

namespace engine::detail {

namespace {

// uvTransform packs the offset in xy and the scale in zw, and the scale applies first: u = 1 with
// scale 0.5 and offset 0.25 samples at 0.75.
constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 matrix;
uniform vec4 uvTransform;
out vec2 fragmentUv;
out vec4 fragmentColor;
void main() {
  fragmentUv = uv * uvTransform.zw + uvTransform.xy;
  fragmentColor = color;
  gl_Position = matrix * vec4(position, 1.0);
}
)";

// The factors multiply, so with both switches off the result is the plain tint, and a white tint
// leaves the texture or vertex colour unchanged.
constexpr const char* kFragmentSource = R"(#version 330 core
in vec2 fragmentUv;
in vec4 fragmentColor;
uniform vec4 tint;
uniform bool useTexture;
uniform bool useVertexColor;
uniform sampler2D image;
out vec4 result;
void main() {
  vec4 c = tint;
  if (useVertexColor) c *= fragmentColor;
  if (useTexture) c *= texture(image, fragmentUv);
  result = c;
}
)";

}  // namespace

GlProgram::GlProgram() : program_(LinkGlslProgram(kVertexSource, kFragmentSource)) {
  matrix_ = glGetUniformLocation(program_, "matrix");
  color_ = glGetUniformLocation(program_, "tint");
  uvTransform_ = glGetUniformLocation(program_, "uvTransform");
  useTexture_ = glGetUniformLocation(program_, "useTexture");
  useVertexColor_ = glGetUniformLocation(program_, "useVertexColor");
  sampler_ = glGetUniformLocation(program_, "image");
}

GlProgram::~GlProgram() {
  // Without a context no GL call may be made, so the delete is skipped.
  if (HasGraphicsContext()) glDeleteProgram(program_);
}

void GlProgram::Use(const Settings& settings) const {
  glUseProgram(program_);
  glUniformMatrix4fv(matrix_, 1, GL_FALSE, settings.matrix.data());
  glUniform4f(color_, settings.color.r, settings.color.g, settings.color.b, settings.color.a);
  glUniform4f(uvTransform_, settings.uvOffset.x, settings.uvOffset.y, settings.uvScale.x, settings.uvScale.y);
  // Texture 0 turns sampling off in the shader, so the binding of 0 below is never read.
  glUniform1i(useTexture_, settings.texture != 0 ? 1 : 0);
  glUniform1i(useVertexColor_, settings.vertexColor ? 1 : 0);
  // The sampler holds a texture unit number, not a texture name; it must match the unit made
  // active on the next line.
  glUniform1i(sampler_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, settings.texture);
}

void GlProgram::DescribeVertexLayout() {
  // With 4-byte floats a vertex takes 36 bytes: position at byte 0, uv at 12, colour at 20.
  // Indices 0, 1 and 2 must agree with the locations in the vertex source.
  constexpr GLsizei stride = kVertexFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
}

}  // namespace engine::detail
