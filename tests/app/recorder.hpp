#pragma once
// A component that leaves a trace of everything that steers a run: input,
// times, random numbers, delayed calls and coroutines, in the log and in the
// preference store.

#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace app_test {

class Recorder : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Recorder, engine::MonoBehaviour>& type);

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void Tick();

  int steps = 0;
  float tickDelay = 0.25f;

 private:
  engine::Coroutine Pulse();
};

void RegisterRecorder();

}  // namespace app_test
