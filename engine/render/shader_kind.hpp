#pragma once
// The built-in shaders a material can name. Every one multiplies by the
// material colour; the transparent ones blend by alpha and draw after the
// opaque ones, farthest first.

#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

enum class ShaderKind {
  UnlitTexture,            // "Unlit/Texture"
  UnlitColor,              // "Unlit/Color"
  VertexColor,             // "Unlit/VertexColor"
  TransparentTexture,      // "Unlit/Transparent"
  TransparentColor,        // "Unlit/TransparentColor"
  TransparentVertexColor,  // "Unlit/TransparentVertexColor"
  Text,                    // "GUI/Text": blended texture; text meshes draw with the font's atlas pages
};

std::optional<ShaderKind> FindShader(std::string_view name);
// The names FindShader knows, for messages.
std::string ShaderNames();
bool IsTransparent(ShaderKind kind);
bool UsesTexture(ShaderKind kind);
bool UsesVertexColor(ShaderKind kind);

}  // namespace engine::detail
