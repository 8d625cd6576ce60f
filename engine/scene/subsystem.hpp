#pragma once
// A part of the engine that runs at fixed points of the frame: the physics
// world, the renderer and the GUI, the web transfers. Each kind exists at most
// once per engine, made on first use (Engine::GetSubsystem) and destroyed
// after every scene object and asset, so components may reach it until they
// are gone.

namespace engine::detail {

class Subsystem {
 public:
  virtual ~Subsystem() = default;

  // Subsystems run their hooks in ascending order of this value; equal
  // values in the order they were made.
  virtual int order() const = 0;

  // Inside every fixed step, right after the FixedUpdate pass.
  virtual void AfterFixedUpdate() {}
  // Once a frame, right after the LateUpdate pass.
  virtual void AfterLateUpdate() {}
  // When a newly built scene is about to replace the current one, before the
  // current scene's objects are destroyed.
  virtual void BeforeSceneTeardown() {}
};

// The order values of the engine's own subsystems.
inline constexpr int kPhysicsOrder = 100;
inline constexpr int kRenderOrder = 200;
inline constexpr int kGuiOrder = 300;
inline constexpr int kAudioOrder = 400;
inline constexpr int kNetOrder = 500;

}  // namespace engine::detail
