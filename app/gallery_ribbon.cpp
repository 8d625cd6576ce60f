/*
 * Traces a curve with the marker and samples it for the ribbon. MoveMarker does both jobs, placing
 * the marker and returning the point that Start and Update pass on.
 */
#include "app/gallery_ribbon.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.hpp"
#include "engine/scene/type_builder.hpp"

void GalleryRibbon::Describe(engine::TypeBuilder<GalleryRibbon, engine::MonoBehaviour>& type) {
  type.Name("GalleryRibbon")
      .Field("ribbon", &GalleryRibbon::ribbon)
      .Field("marker", &GalleryRibbon::marker)
      .Field("amplitudeX", &GalleryRibbon::amplitudeX)
      .Field("amplitudeZ", &GalleryRibbon::amplitudeZ)
      .Field("turnsX", &GalleryRibbon::turnsX)
      .Field("turnsZ", &GalleryRibbon::turnsZ)
      .Field("framesPerPoint", &GalleryRibbon::framesPerPoint)
      .Field("maxPoints", &GalleryRibbon::maxPoints);
}

void GalleryRibbon::Start() {
  // Has to be read before the first MoveMarker, which overwrites the marker's position.
  markerLift_ = marker->localPosition().y;
  ribbon->StartAt(MoveMarker());
}

void GalleryRibbon::Update() {
  time_ += engine::Time::deltaTime();
  const engine::Vector3 point = MoveMarker();
  // With framesPerPoint at 3, frames 3, 6 and 9 lay a point. The lower limit of 1 prevents a
  // division by zero.
  if (++frames_ % std::max(framesPerPoint, 1) != 0) return;
  if (ribbon->pointCount() >= maxPoints) {
    ribbon->StartAt(point);
  } else {
    ribbon->AddPoint(point);
  }
}

// At time 0 the point is (0, 0, amplitudeZ). With 0.3 and 0.4 turns a second the curve closes
// after 10 seconds, in 3 and 4 full turns.
engine::Vector3 GalleryRibbon::MoveMarker() {
  constexpr double kTurn = 2.0 * std::numbers::pi;
  // Sine against cosine, so the figure opens into loops from its first point.
  const engine::Vector3 point(amplitudeX * static_cast<float>(std::sin(kTurn * turnsX * time_)), 0.0f,
                              amplitudeZ * static_cast<float>(std::cos(kTurn * turnsZ * time_)));
  marker->set_localPosition(point + engine::Vector3(0.0f, markerLift_, 0.0f));
  return point;
}
