/*
 * Maps shader names to kinds and answers what each kind needs from the renderer. The name table
 * serves both lookup and messages, while the three predicates decide the draw pass, the texture
 * and the vertex colours.
 */
#include "engine/render/shader_kind.hpp"

#include <array>
#include <utility>

namespace engine::detail {

namespace {

// The array size is written out, so a new shader needs a larger count as well as its entry, and a
// place in each predicate that applies.
constexpr std::array<std::pair<std::string_view, ShaderKind>, 7> kShaders{{
    {"Unlit/Texture", ShaderKind::UnlitTexture},
    {"Unlit/Color", ShaderKind::UnlitColor},
    {"Unlit/VertexColor", ShaderKind::VertexColor},
    {"Unlit/Transparent", ShaderKind::TransparentTexture},
    {"Unlit/TransparentColor", ShaderKind::TransparentColor},
    {"Unlit/TransparentVertexColor", ShaderKind::TransparentVertexColor},
    {"GUI/Text", ShaderKind::Text},
}};

}  // namespace

// The match is exact, including case; an unknown name gives nullopt.
std::optional<ShaderKind> FindShader(std::string_view name) {
  for (const auto& [shaderName, kind] : kShaders) {
    if (shaderName == name) return kind;
  }
  return std::nullopt;
}

std::string ShaderNames() {
  std::string names;
  for (const auto& shader : kShaders) {
    if (!names.empty()) names += ", ";
    names += shader.first;
  }
  return names;
}

bool IsTransparent(ShaderKind kind) {
  return kind == ShaderKind::TransparentTexture || kind == ShaderKind::TransparentColor ||
         kind == ShaderKind::TransparentVertexColor || kind == ShaderKind::Text;
}

bool UsesTexture(ShaderKind kind) {
  return kind == ShaderKind::UnlitTexture || kind == ShaderKind::TransparentTexture ||
         kind == ShaderKind::Text;
}

// Text is absent here because DrawCamera turns vertex colours on for text meshes itself.
bool UsesVertexColor(ShaderKind kind) {
  return kind == ShaderKind::VertexColor || kind == ShaderKind::TransparentVertexColor;
}

}  // namespace engine::detail
