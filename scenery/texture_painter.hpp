#pragma once
// Draws coloured lines into the main texture of its renderer's material and
// can put back the pixels that texture had at start-up. Positions are texture
// coordinates (0..1 across); a line is one BeginLine and any number of LineTo
// calls, each going on from where the last ended. The texture itself changes,
// so every material that shows it shows the drawing.
//
// Without a readable texture at start-up (no renderer, no material, no main
// texture, or one that is not a Texture2D) it logs one warning and then draws
// nothing. Clear answers messages by name.

#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"

class TexturePainter : public engine::MonoBehaviour {
 public:
  static constexpr const char* kNoTextureText =
      "TexturePainter: no Texture2D as the main texture of the renderer's material, so nothing is drawn";

  static void Describe(engine::TypeBuilder<TexturePainter, engine::MonoBehaviour>& type);

  // Takes the texture and keeps a copy of its pixels.
  void Start() override;

  // Moves the pen to uv and takes the colour; draws nothing.
  void BeginLine(engine::Vector2 uv, engine::Color colour);
  // Draws from the pen to uv in the pen's colour, uploads, and leaves the pen at uv.
  void LineTo(engine::Vector2 uv);
  // Writes back the pixels of start-up and uploads them.
  void Clear();

  // The texture drawn into; null without one.
  engine::Texture2D* paintTexture() const { return paintTexture_.get(); }

 private:
  engine::Ref<engine::Texture2D> paintTexture_;
  std::vector<engine::Color> savedPixels_;
  engine::Color penColour_ = engine::Color::white();
  float penX_ = 0.0f;
  float penY_ = 0.0f;
};
