#pragma once
// The widget gallery's ribbon: moves its marker round a Lissajous figure and
// lays a ribbon point under it every few frames, starting the ribbon again at
// the marker once it holds maxPoints, so it never grows without bound. The
// marker is a child of the ribbon's object, so its local position is a point
// in the ribbon's mesh; the figure lies in that object's x-z plane, and the
// marker keeps the height over it that the scene gave it.

#include "engine/math/vector3.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/transform.hpp"
#include "scenery/ribbon_mesh.hpp"

class GalleryRibbon final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<GalleryRibbon, engine::MonoBehaviour>& type);

  void Start() override;
  void Update() override;

  engine::Ref<RibbonMesh> ribbon;
  engine::Ref<engine::Transform> marker;
  // Half the figure's extent along local x and z.
  float amplitudeX = 0.8f;
  float amplitudeZ = 1.0f;
  // Turns a second along each axis.
  float turnsX = 0.3f;
  float turnsZ = 0.4f;
  int framesPerPoint = 3;
  int maxPoints = 90;

 private:
  // Puts the marker at the figure's current point; returns that point on the ribbon's plane.
  engine::Vector3 MoveMarker();

  float markerLift_ = 0.0f;
  double time_ = 0.0;
  int frames_ = 0;
};
