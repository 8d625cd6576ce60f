#pragma once
// The base of anything told of checkpoint passes. Every callback is empty
// here, so a listener overrides only what it needs.

#include "engine/scene/mono_behaviour.hpp"

class CheckPoint;

class CheckPointListener : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<CheckPointListener, engine::MonoBehaviour>& type);

  // The gate was passed for the first time since it was last armed.
  virtual void OnCheckPoint(CheckPoint* checkPoint) { static_cast<void>(checkPoint); }
  // A gate that is already reached was triggered again.
  virtual void OnCheckPointAgain(CheckPoint* checkPoint) { static_cast<void>(checkPoint); }
  // Spare hooks for other kinds of gate event; no gate sends them.
  virtual void OnCheckPointEvent3(engine::Object* argument) { static_cast<void>(argument); }
  virtual void OnCheckPointEvent4(engine::Object* argument) { static_cast<void>(argument); }
  virtual void OnCheckPointEvent5(engine::Object* argument) { static_cast<void>(argument); }
};
