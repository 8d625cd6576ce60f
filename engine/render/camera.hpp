#pragma once
// A view into the scene: where it looks from (its transform), how it
// projects (orthographic or perspective), which part of the 480 x 320 logical
// screen it fills and what it clears there. The conversions between screen,
// view and world work whether or not a window exists, so touches become rays
// in headless runs too.
//
// Screen positions are logical pixels, origin at the bottom left, y up; a
// screen point's z is a distance in front of the camera in world units.

#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/matrix4x4.hpp"
#include "engine/math/ray.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/behaviour.hpp"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
 public:
  static void Describe(TypeBuilder<Camera, Behaviour>& type);

  bool orthographic = false;
  // Half the height of the view in world units.
  float orthographicSize = 5.0f;
  // The vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Cameras draw in ascending depth; equal depths in scene order.
  float depth = 0.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
  // Layers drawn, one bit per layer; -1 draws every layer.
  int cullingMask = -1;
  // The part of the screen drawn to, in fractions of its width and height.
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

  // The camera that touches are cast through: the first enabled camera of an
  // active object in scene order (the kept-across-loads objects last). Null
  // when there is none.
  static Camera* main();
  // Every enabled camera of an active object, in drawing order.
  static std::vector<Camera*> allCameras();

  // The viewport in logical pixels, clipped to the screen.
  Rect pixelRect() const;
  float aspect() const;
  // View space in the OpenGL convention: x right, y up, looking along -z.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // From the near plane under the screen point, away from the camera.
  Ray ScreenPointToRay(Vector3 screenPoint) const;
  Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
  // z is the distance in front of the camera (negative behind it).
  Vector3 WorldToScreenPoint(Vector3 worldPoint) const;

 private:
  // The view-space point at the screen point's distance in front of the camera.
  Vector3 ScreenToViewPoint(Vector3 screenPoint) const;
};

}  // namespace engine
