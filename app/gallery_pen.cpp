/*
 * Draws an endless series of closed curves into a texture that it makes itself. Update turns the
 * elapsed time into a figure number, and PenPoint turns time and number into a position that the
 * painter joins to the last one.
 */
#include "app/gallery_pen.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/time.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/type_builder.hpp"

void GalleryPen::Describe(engine::TypeBuilder<GalleryPen, engine::MonoBehaviour>& type) {
  type.Name("GalleryPen")
      .Field("painter", &GalleryPen::painter)
      .Field("paperSize", &GalleryPen::paperSize)
      .Field("paperColour", &GalleryPen::paperColour)
      .Field("inks", &GalleryPen::inks)
      .Field("secondsPerFigure", &GalleryPen::secondsPerFigure);
}

void GalleryPen::Awake() {
  paper_ = std::make_unique<engine::Texture2D>(paperSize, paperSize);
  paper_->set_name("gallery paper");
  paper_->SetPixels(std::vector<engine::Color>(static_cast<std::size_t>(paperSize) * paperSize, paperColour));
  paper_->Apply();
  // paper_ keeps ownership; the material gets a plain pointer.
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->material()->set_mainTexture(paper_.get());
}

void GalleryPen::Update() {
  if (inks.empty()) return;
  time_ += engine::Time::deltaTime();
  const auto figure = static_cast<long long>(time_ / secondsPerFigure);
  // figure_ starts at -1, so the first update begins a line. With 4 seconds a figure, 9 seconds
  // give 9 / 4 = 2.25, which is figure 2; with two inks that takes ink 2 % 2 = 0.
  if (figure != figure_) {
    // Has to come before PenPoint, which reads figure_ for the turn.
    figure_ = figure;
    painter->BeginLine(PenPoint(),
                       inks[static_cast<std::size_t>(figure % static_cast<long long>(inks.size()))]);
  } else {
    painter->LineTo(PenPoint());
  }
}

engine::Vector2 GalleryPen::PenPoint() const {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  const double angle = kTurn * time_ / secondsPerFigure;
  const double turn = static_cast<double>(figure_) * kTurn / 7.0;
  // The centre 0.5 and the reach 0.4 keep both coordinates between 0.1 and 0.9.
  return {static_cast<float>(0.5 + 0.4 * std::sin(3.0 * angle + turn)),
          static_cast<float>(0.5 + 0.4 * std::sin(2.0 * angle))};
}
