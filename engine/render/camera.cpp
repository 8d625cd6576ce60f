/*
 * Converts points between screen, view and world space for a camera, and finds the enabled cameras
 * of the scene. pixelRect turns the fractional rect into pixels and feeds aspect, while
 * cameraToWorldMatrix places view space in the world. ScreenToViewPoint undoes the projection by
 * hand and WorldToScreenPoint applies it, so a change to one must be matched in the other and in
 * projectionMatrix. The class caches no matrices; each call works from the current fields,
 * transform and screen size.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/screen.hpp"
#include "engine/math/mathf.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

namespace {

// The transform's frame is left-handed (z forward); view space looks along -z.
const Matrix4x4 kFlipZ = Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f));

}  // namespace

void Camera::Describe(TypeBuilder<Camera, Behaviour>& type) {
  type.Name("Camera")
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("rect", &Camera::rect);
}

// Depth plays no part here, so this can be another camera than the first of allCameras.
Camera* Camera::main() {
  for (Camera* camera : Object::FindObjectsOfType<Camera>()) {
    if (camera->enabled()) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  for (Camera* camera : Object::FindObjectsOfType<Camera>()) {
    if (camera->enabled()) cameras.push_back(camera);
  }
  // A plain sort could reorder cameras of equal depth; the stable one keeps the order they were
  // found in.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Rect Camera::pixelRect() const {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  // Edges are clamped, not the size: on a screen 480 wide, a rect from 0.5 to 1.5 covers pixels
  // 240 to 480.
  const float xMin = std::clamp(rect.xMin(), 0.0f, 1.0f) * width;
  const float yMin = std::clamp(rect.yMin(), 0.0f, 1.0f) * height;
  const float xMax = std::clamp(rect.xMax(), 0.0f, 1.0f) * width;
  const float yMax = std::clamp(rect.yMax(), 0.0f, 1.0f) * height;
  // A rect of negative size would put its maximum below its minimum; it becomes empty instead.
  return Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

float Camera::aspect() const {
  const Rect pixels = pixelRect();
  // A viewport without height counts as square, which avoids dividing by zero.
  return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::cameraToWorldMatrix() const {
  const Transform& pose = transform();
  // The scale is fixed at one, so the object's own scale does not stretch the view. kFlipZ acts
  // first: view point (0, 0, -5) becomes (0, 0, 5), five units along the transform's forward.
  return Matrix4x4::TRS(pose.position(), pose.rotation(), Vector3::one()) * kFlipZ;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    // Size 5 with aspect 1.5 spans -7.5 to 7.5 across and -5 to 5 up.
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::ScreenToViewPoint(Vector3 screenPoint) const {
  // In a 480 wide viewport starting at 0, screen x 360 gives 360 / 480 * 2 - 1 = 0.5. An axis
  // without extent reads as its centre, 0.
  const Rect pixels = pixelRect();
  // -1..1 across the viewport.
  const float ndcX = pixels.width > 0.0f ? (screenPoint.x - pixels.x) / pixels.width * 2.0f - 1.0f : 0.0f;
  const float ndcY = pixels.height > 0.0f ? (screenPoint.y - pixels.y) / pixels.height * 2.0f - 1.0f : 0.0f;
  const float distance = screenPoint.z;
  if (orthographic) {
    return Vector3(ndcX * orthographicSize * aspect(), ndcY * orthographicSize, -distance);
  }
  // Half the view height grows with distance: at 60 degrees and distance 10 it is about 5.77, so
  // ndcY 0.5 lies about 2.89 up.
  const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  return Vector3(ndcX * tanHalf * aspect() * distance, ndcY * tanHalf * distance, -distance);
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
  const Matrix4x4 toWorld = cameraToWorldMatrix();
  const Vector3 nearPoint =
      toWorld.MultiplyPoint3x4(ScreenToViewPoint({screenPoint.x, screenPoint.y, nearClipPlane}));
  // Orthographic rays are parallel; only their origin depends on the screen point.
  if (orthographic) return Ray(nearPoint, transform().forward());
  const Vector3 farPoint = toWorld.MultiplyPoint3x4(ScreenToViewPoint({screenPoint.x, screenPoint.y, 1.0f}));
  // The point at distance 1 lies on the same line through the eye as nearPoint, and gives a usable
  // direction even when nearClipPlane is 0.
  const Vector3 eye = transform().position();
  return Ray(nearPoint, farPoint - eye);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
  return cameraToWorldMatrix().MultiplyPoint3x4(ScreenToViewPoint(screenPoint));
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(worldPoint);
  const float distance = -view.z;
  const Rect pixels = pixelRect();
  float ndcX = 0.0f;
  float ndcY = 0.0f;
  if (orthographic) {
    ndcX = view.x / (orthographicSize * aspect());
    ndcY = view.y / orthographicSize;
  } else {
    // Inverts the formula in ScreenToViewPoint. Behind the camera distance is negative and mirrors
    // x and y, so callers must check that z is positive before using them.
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    ndcX = view.x / (distance * tanHalf * aspect());
    ndcY = view.y / (distance * tanHalf);
  }
  return Vector3(pixels.x + (ndcX + 1.0f) * 0.5f * pixels.width,
                 pixels.y + (ndcY + 1.0f) * 0.5f * pixels.height, distance);
}

}  // namespace engine
