#pragma once
// Components for the object-model tests. A Probe writes every handler call
// and operation into the journal as "<object name>.<what>", and can be given
// extra work to do inside a handler.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_builder.hpp"

namespace scene_test {

struct Journal {
  static std::vector<std::string>& Lines();
  // The lines joined with " ", for compact expectations.
  static std::string Text();
  static void Clear() { Lines().clear(); }
};

class Probe : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Probe, engine::MonoBehaviour>& type);

  void Awake() override;
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }

  void Ping() { Note("Ping"); }
  void TakeInt(int value) { Note("TakeInt " + std::to_string(value)); }
  void TakeString(const std::string& value) { Note("TakeString " + value); }
  void TakeVector(engine::Vector3 value) { Note("TakeVector " + value.ToString()); }
  void TakeObject(engine::GameObject* value) { Note("TakeObject " + (value ? value->name() : "none")); }
  void Fail() { throw std::runtime_error("on purpose"); }

  // Runs inside the handler or operation of that name, after the journal line.
  std::function<void(Probe&)>& When(const std::string& what) { return actions_[what]; }

  bool hideOtherOnAwake = false;
  int count = 0;
  std::string text;
  engine::Ref<engine::GameObject> other;

 private:
  void Note(const std::string& what);
  std::map<std::string, std::function<void(Probe&)>> actions_;
};

// A class with an operation of its own, and one that only inherits it.
class Greeter : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Greeter, engine::MonoBehaviour>& type);
  virtual void Greet();
};

class LoudGreeter : public Greeter {
 public:
  static void Describe(engine::TypeBuilder<LoudGreeter, Greeter>& type);
  void Greet() override;
};

// Settings read from scene files, of every kind a field can have.
struct Tuning {
  static void Describe(engine::PlainTypeBuilder<Tuning>& type);
  float grip = 0.5f;
  int gears = 5;  // the owner's constructor sets it; a file may not
};

enum class Mode { Off, Slow, Fast };

class Configured : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Configured, engine::MonoBehaviour>& type);
  Configured() : phase(std::make_unique<Tuning>()) { phase->gears = 7; }

  bool flag = false;
  int number = 0;
  float ratio = 0.0f;
  double precise = 0.0;
  std::string title;
  Mode mode = Mode::Off;
  engine::Vector3 offset;
  engine::Color tint;
  engine::Quaternion turn;
  std::vector<int> steps;
  std::vector<engine::Ref<engine::Transform>> points;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Probe> probe;
  engine::Ref<engine::GameObject> prefab;
  engine::Ref<Probe> prefabProbe;
  std::vector<engine::Ref<engine::Object>> anything;
  std::optional<std::string> note = "unset";
  std::optional<int> limit;
  Tuning tuning;
  std::unique_ptr<Tuning> phase;
};

void RegisterTestTypes();

}  // namespace scene_test
