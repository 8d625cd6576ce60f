#pragma once
// Turns the first touch into ray messages. A press and a release send their
// message along the main camera's ray through the pointer; while the touch
// is held, each tracking step (a fixed step, or a frame) can send the drag
// message along the camera ray, or along the ground from the previous
// pointer position to the current one (a ground segment). Every message
// carries the world hit point as a Vector3 and needs no receiver.
//
// Ground points: the screen maps linearly onto a horizontal rectangle at the
// height of topLeftCorner, whose opposite corners lie under topLeftCorner
// (screen top left) and bottomRightCorner (screen bottom right); the screen's
// x runs along world x and its y along world z.
//
// A scene without a main camera casts no camera rays, and one whose corners
// are unset casts no ground segments; each is logged once per raycaster.

#include "engine/math/ray.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/transform.hpp"

class TouchRaycaster : public engine::MonoBehaviour {
 public:
  // A press is a button's click. Releases and drags must never be: every
  // stroke over a control would click it, since the controls show again at
  // a release.
  static constexpr const char* kPressMessage = "Click";
  static constexpr const char* kReleaseMessage = "OnTouchUp";
  // The checkpoints' ray receiver, so that the finger's segments pass gates.
  static constexpr const char* kDragMessage = "OnRayHit";

  static void Describe(engine::TypeBuilder<TouchRaycaster, engine::MonoBehaviour>& type);

  void Start() override;
  // In the frame of a press only the press is sent: a release in the same
  // frame is not reported, and there is no tracking step from this handler.
  void Update() override;
  void FixedUpdate() override;

  void TrackDrag();
  void SendDownRay(engine::Vector2 p);
  void SendUpRay(engine::Vector2 p);
  void SendDragRay(engine::Vector2 p);
  void SendGroundSegment(engine::Vector2 a, engine::Vector2 b);
  // Sends nothing for a length of 0.
  void SendSegmentRay(const engine::Ray& ray, float length);
  // The ground segments go on from p, as if the finger had been lifted there: p becomes the last release
  // and the last tracked position. It ends a wait for the next press.
  void StartSegmentsAt(engine::Vector2 p);
  // The next press starts the segments at its own position (StartSegmentsAt) in the first tracking step
  // or press handling that sees it, so that no segment reaches it. A press whose own message asks for
  // this is not the next one.
  void StartSegmentsAtNextPress() { startAtNextPress_ = true; }
  // Positions off the screen are first limited to its edges. Both corners
  // must be set (NullReferenceError otherwise).
  engine::Vector3 ToGround(engine::Vector2 p) const;

  engine::Vector2 GetLastPosition() const { return lastPosition; }
  engine::Vector2 GetUpPosition() const { return upPosition; }
  engine::Vector2 GetDownPosition() const { return downPosition; }

  engine::Ref<engine::Transform> topLeftCorner;
  engine::Ref<engine::Transform> bottomRightCorner;
  float rayLength = 100.0f;
  int layerMask = -1;
  bool sendDragRays = false;
  bool sendSegmentRays = false;
  bool trackInFixedStep = true;

  engine::Vector2 lastPosition;
  engine::Vector2 upPosition;
  engine::Vector2 downPosition;
  engine::Vector3 segmentStart;
  engine::Vector3 segmentVector;

 private:
  void SendCameraRay(engine::Vector2 p, const char* message);
  // Starts the segments at a press of this frame that is waited for.
  void TakeAwaitedPress();

  bool warnedNoCamera_ = false;
  bool warnedNoCorners_ = false;
  bool startAtNextPress_ = false;
};
