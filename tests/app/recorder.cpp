/*
 * Leaves traces that depend on input, engine time, the random generator, a delayed call and a
 * coroutine. Start sets the tick and the beat going; after that Tick re-arms itself and Pulse
 * loops on its own, while FixedUpdate counts the steps that Update stores. The string given to
 * Invoke is the operation name set in Describe, so the two must stay equal.
 */
#include "tests/app/recorder.hpp"

#include "engine/core/debug.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/math/random.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/engine_types.hpp"

namespace app_test {

using engine::Debug;
using engine::FormatFloat;
using engine::PlayerPrefs;
using engine::Time;

void Recorder::Describe(engine::TypeBuilder<Recorder, engine::MonoBehaviour>& type) {
  type.Name("Recorder").Field("tickDelay", &Recorder::tickDelay).Operation("Tick", &Recorder::Tick);
}

void Recorder::Start() {
  Invoke("Tick", tickDelay);
  StartCoroutine(Pulse());
}

void Recorder::FixedUpdate() { ++steps; }

void Recorder::Update() {
  const engine::Vector3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    Debug::Log("down at " + FormatFloat(pointer.x) + "," + FormatFloat(pointer.y) + " t=" + FormatFloat(Time::time()));
  }
  if (engine::Input::GetMouseButtonUp(0)) Debug::Log("up t=" + FormatFloat(Time::time()));
  if (!engine::Input::inputString().empty()) Debug::Log("typed " + engine::Input::inputString());
  PlayerPrefs::SetInt("steps", steps);
  PlayerPrefs::SetFloat("time", Time::time());
  // Packs both coordinates into one number: a pointer at 100,80 is stored as 100 * 1000 + 80 =
  // 100080.
  PlayerPrefs::SetFloat("pointer", pointer.x * 1000.0f + pointer.y);
}

void Recorder::Tick() {
  const int roll = engine::Random::Range(0, 1000);
  Debug::Log("tick " + std::to_string(roll) + " t=" + FormatFloat(Time::time()));
  // The roll is part of the key, so another random sequence leaves other keys in the store, not
  // just other values.
  PlayerPrefs::SetString("roll " + std::to_string(roll), FormatFloat(engine::Random::value()));
  Invoke("Tick", tickDelay);
}

engine::Coroutine Recorder::Pulse() {
  for (int beat = 0;; ++beat) {
    co_await engine::WaitForSeconds(0.3f);
    Debug::LogWarning("beat " + std::to_string(beat) + " frame " + std::to_string(Time::frameCount()));
  }
}

void RegisterRecorder() {
  engine::RegisterEngineTypes();
  engine::RegisterType<Recorder>();
}

}  // namespace app_test
