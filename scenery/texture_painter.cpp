/*
 * Start finds the texture through the renderer's material and copies its pixels before any line is
 * drawn here. BeginLine and LineTo turn texture coordinates into pixel units and keep the pen in
 * fields between calls; LineTo has TextureDraw plot the segment, then applies it. These and Clear
 * return early while paintTexture_ is null, so calling them before Start does nothing.
 */
#include "scenery/texture_painter.hpp"

#include <string>

#include "engine/core/debug.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/type_builder.hpp"
#include "scenery/texture_draw.hpp"

void TexturePainter::Describe(engine::TypeBuilder<TexturePainter, engine::MonoBehaviour>& type) {
  type.Name("TexturePainter").Operation("Clear", &TexturePainter::Clear);
}

void TexturePainter::Start() {
  // The shared material is enough: a renderer's own copy would share the same texture.
  const engine::Renderer* renderer = GetComponent<engine::Renderer>();
  const engine::Material* material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
  auto* texture = material != nullptr ? dynamic_cast<engine::Texture2D*>(material->mainTexture()) : nullptr;
  if (texture == nullptr) {
    engine::Debug::LogWarning(std::string(kNoTextureText) + " ('" + name() + "')");
    return;
  }
  paintTexture_ = texture;
  savedPixels_ = texture->GetPixels();
}

void TexturePainter::BeginLine(engine::Vector2 uv, engine::Color colour) {
  const engine::Texture2D* texture = paintTexture_.get();
  if (texture == nullptr) return;
  // At width 256, 0.5 becomes 128, while 1 becomes 256, one column past the last.
  penX_ = uv.x * static_cast<float>(texture->width());
  penY_ = uv.y * static_cast<float>(texture->height());
  penColour_ = colour;
}

void TexturePainter::LineTo(engine::Vector2 uv) {
  engine::Texture2D* texture = paintTexture_.get();
  if (texture == nullptr) return;
  const float x = uv.x * static_cast<float>(texture->width());
  const float y = uv.y * static_cast<float>(texture->height());
  // The pen keeps its fraction and is cut to whole pixels only here, the same way at both ends, so
  // a segment starts on the very pixel where the last one ended.
  TextureDraw::DrawLine(*texture, static_cast<int>(penX_), static_cast<int>(penY_), static_cast<int>(x),
                        static_cast<int>(y), penColour_)
      .Apply();
  penX_ = x;
  penY_ = y;
}

void TexturePainter::Clear() {
  engine::Texture2D* texture = paintTexture_.get();
  if (texture == nullptr) return;
  texture->SetPixels(savedPixels_);
  texture->Apply();
}
