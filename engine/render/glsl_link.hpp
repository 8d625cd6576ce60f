#pragma once
// Compiles a vertex and a fragment GLSL source and links them into one
// program, with the attribute names bound to the renderer's vertex layout
// (position 0, uv 1, color 2), so any program draws the renderer's vertices.

#include <string>

namespace engine::detail {

// Needs a current GL context. Returns the program's GL name; throws
// std::runtime_error with GLSL's complaint when a section does not compile
// or the two do not link.
unsigned int LinkGlslProgram(const std::string& vertexSource, const std::string& fragmentSource);

}  // namespace engine::detail
