/*
 * Turns the pointer into messages sent along rays. A press, a release and, if enabled, a drag cast
 * a ray from the main camera through the pointer; the other drag mode casts along the ground from
 * the previous pointer position to the present one. TrackDrag runs from either Update or
 * FixedUpdate, as trackInFixedStep says, and lastPosition links one call to the next.
 */
#include "race/touch_raycaster.hpp"

#include <cmath>
#include <string>

#include "engine/core/debug.hpp"
#include "engine/input/input.hpp"
#include "engine/input/screen.hpp"
#include "engine/math/round_to_float.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_builder.hpp"
#include "game/screen_coords.hpp"
#include "race/raycast_util.hpp"

using engine::Input;
using engine::Ray;
using engine::RoundToFloat;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 PointerPosition() { return static_cast<Vector2>(Input::mousePosition()); }

}  // namespace

void TouchRaycaster::Describe(engine::TypeBuilder<TouchRaycaster, engine::MonoBehaviour>& type) {
  type.Name("TouchRaycaster")
      .Field("topLeftCorner", &TouchRaycaster::topLeftCorner)
      .Field("bottomRightCorner", &TouchRaycaster::bottomRightCorner)
      .Field("rayLength", &TouchRaycaster::rayLength)
      .Field("layerMask", &TouchRaycaster::layerMask)
      .Field("sendDragRays", &TouchRaycaster::sendDragRays)
      .Field("sendSegmentRays", &TouchRaycaster::sendSegmentRays)
      .Field("trackInFixedStep", &TouchRaycaster::trackInFixedStep);
}

// Without this the first ground segment could start from a position the pointer never had.
void TouchRaycaster::Start() {
  lastPosition = PointerPosition();
  upPosition = lastPosition;
  downPosition = lastPosition;
}

void TouchRaycaster::Update() {
  if (Input::GetMouseButtonDown(0)) {
    TakeAwaitedPress();
    SendDownRay(PointerPosition());
    // The press frame sends its down ray and no drag from here; tracking in Update resumes on the
    // next frame.
    return;
  }
  if (Input::GetMouseButtonUp(0)) SendUpRay(PointerPosition());
  if (!trackInFixedStep) TrackDrag();
}

void TouchRaycaster::FixedUpdate() {
  if (trackInFixedStep) TrackDrag();
}

void TouchRaycaster::TrackDrag() {
  // Update checks for the awaited press as well, since either may see it first. Whichever does
  // clears the flag, so the other leaves the start position alone.
  TakeAwaitedPress();
  const Vector2 pointer = PointerPosition();
  if (Input::GetMouseButton(0)) {
    // Drag rays take precedence: with both switches on, no ground segments are sent.
    if (sendDragRays) {
      SendDragRay(pointer);
    } else if (sendSegmentRays) {
      SendGroundSegment(lastPosition, pointer);
    }
  }
  // Updated with the button up too, so that a new stroke does not join on to the end of the last
  // one.
  lastPosition = pointer;
}

void TouchRaycaster::StartSegmentsAt(Vector2 p) {
  upPosition = p;
  lastPosition = p;
  startAtNextPress_ = false;
}

void TouchRaycaster::TakeAwaitedPress() {
  if (startAtNextPress_ && Input::GetMouseButtonDown(0)) StartSegmentsAt(PointerPosition());
}

void TouchRaycaster::SendDownRay(Vector2 p) {
  downPosition = p;
  SendCameraRay(p, kPressMessage);
}

void TouchRaycaster::SendUpRay(Vector2 p) {
  upPosition = p;
  SendCameraRay(p, kReleaseMessage);
}

void TouchRaycaster::SendDragRay(Vector2 p) { SendCameraRay(p, kDragMessage); }

void TouchRaycaster::SendCameraRay(Vector2 p, const char* message) {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) {
    // The flag limits the warning to one per component; otherwise a drag would log it at every
    // step.
    if (!warnedNoCamera_) {
      engine::Debug::LogWarning("TouchRaycaster on '" + name() +
                                "': no main camera, so touches cast no rays");
      warnedNoCamera_ = true;
    }
    return;
  }
  RaycastUtil::RaycastSendMessage(camera->ScreenPointToRay(Vector3(p.x, p.y, 0.0f)), rayLength, message,
                                  layerMask);
}

void TouchRaycaster::SendGroundSegment(Vector2 a, Vector2 b) {
  if (!topLeftCorner || !bottomRightCorner) {
    if (!warnedNoCorners_) {
      engine::Debug::LogWarning("TouchRaycaster on '" + name() +
                                "': a screen corner is not set, so no ground segments are cast");
      warnedNoCorners_ = true;
    }
    return;
  }
  segmentStart = ToGround(a);
  // The ray's direction is the full difference, and its length is passed separately: from (1, 0,
  // 1) to (4, 0, 5) the vector is (3, 0, 4) and the length 5.
  segmentVector = ToGround(b) - segmentStart;
  const double x = segmentVector.x;
  const double y = segmentVector.y;
  const double z = segmentVector.z;
  SendSegmentRay(Ray(segmentStart, segmentVector), RoundToFloat(std::sqrt(x * x + y * y + z * z)));
}

void TouchRaycaster::SendSegmentRay(const Ray& ray, float length) {
  // A pointer that has not moved gives a zero vector, which has no direction to cast along.
  if (length == 0.0f) return;
  RaycastUtil::RaycastSendMessage(ray, length, kDragMessage, layerMask);
}

// Interpolates between the two corners: screen x runs along world x and screen y along world z, at
// the height of the top left corner. With corners at x -10 and 10, a normalized 0.75 lands at 5.
// Both corners must be set, which SendGroundSegment checks first.
Vector3 TouchRaycaster::ToGround(Vector2 p) const {
  const Vector2 screen(static_cast<float>(engine::Screen::width()),
                       static_cast<float>(engine::Screen::height()));
  const Vector2 n = ScreenCoords::PixelsToNormalized(p, screen, true);
  const Vector3 a = topLeftCorner->position();
  const Vector3 b = bottomRightCorner->position();
  return {RoundToFloat(a.x + (static_cast<double>(b.x) - a.x) * n.x), a.y,
          RoundToFloat(a.z + (static_cast<double>(b.z) - a.z) * n.y)};
}
