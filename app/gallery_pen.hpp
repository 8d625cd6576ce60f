#pragma once
// The widget gallery's pen: gives its object's renderer a plain paper texture
// of its own at wake-up, for the texture painter beside it to draw on, then
// keeps drawing a Lissajous figure there, each time round in the next ink
// colour and a little turned, until the gallery's Clear button wipes it.

#include <memory>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "scenery/texture_painter.hpp"

class GalleryPen final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<GalleryPen, engine::MonoBehaviour>& type);

  void Awake() override;
  void Update() override;

  engine::Ref<TexturePainter> painter;
  // The paper's width and height in pixels.
  int paperSize = 64;
  engine::Color paperColour{0.95f, 0.93f, 0.86f, 1.0f};
  // Taken in turn, one a figure; without any the pen rests.
  std::vector<engine::Color> inks{engine::Color::red()};
  float secondsPerFigure = 4.0f;

 private:
  engine::Vector2 PenPoint() const;

  std::unique_ptr<engine::Texture2D> paper_;
  double time_ = 0.0;
  long long figure_ = -1;
};
