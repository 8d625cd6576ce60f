/*
 * Supplies the components that the scene tests load and the journal in which those tests check
 * what ran. Probe::Note appends "object.event" to one static list and then runs the action a test
 * has attached to that event, which lets a test act from inside a handler. The Describe functions
 * give the engine the names by which scene files set fields and messages find operations.
 * RegisterTestTypes must run before a scene that uses those names is loaded.
 */
#include "tests/engine/scene/test_components.hpp"

namespace scene_test {

// Built at first use and shared by the whole process. The reference lets tests add their own
// markers between the components' lines.
std::vector<std::string>& Journal::Lines() {
  static std::vector<std::string> lines;
  return lines;
}

std::string Journal::Text() {
  std::string text;
  // The space is put in only once there is text, so two lines join as "a.Awake a.OnEnable" and an
  // empty journal gives an empty string.
  for (const std::string& line : Lines()) text += (text.empty() ? "" : " ") + line;
  return text;
}

// The strings are what scene files and SendMessage use, so renaming a member in C++ alone leaves
// them unchanged.
void Probe::Describe(engine::TypeBuilder<Probe, engine::MonoBehaviour>& type) {
  type.Name("Probe")
      .Field("hideOtherOnAwake", &Probe::hideOtherOnAwake)
      .Field("count", &Probe::count)
      .Field("text", &Probe::text)
      .Field("other", &Probe::other)
      .Operation("Ping", &Probe::Ping)
      .Operation("TakeInt", &Probe::TakeInt)
      .Operation("TakeString", &Probe::TakeString)
      .Operation("TakeVector", &Probe::TakeVector)
      .Operation("TakeObject", &Probe::TakeObject)
      .Operation("Fail", &Probe::Fail);
}

void Probe::Awake() {
  Note("Awake");
  // Runs after the note, so a's own line comes before anything the hiding causes. The reference
  // may be empty and is tested first.
  if (hideOtherOnAwake && other) other->set_active(false);
}

void Probe::Note(const std::string& what) {
  Journal::Lines().push_back(name() + "." + what);
  // Cuts the argument off to get the key: "TakeInt 7" looks up "TakeInt". Without a space find
  // returns npos, and substr keeps the whole text.
  const std::string handler = what.substr(0, what.find(' '));
  // The line is already written, so whatever the action triggers comes after it in the journal. An
  // action reset to nullptr stays in the map as an empty function, and calling that would throw;
  // hence the second test.
  if (auto action = actions_.find(handler); action != actions_.end() && action->second) action->second(*this);
}

void Greeter::Describe(engine::TypeBuilder<Greeter, engine::MonoBehaviour>& type) {
  type.Name("Greeter").Operation("Greet", &Greeter::Greet);
}
void Greeter::Greet() { Journal::Lines().push_back(name() + ".Greeter.Greet"); }

void LoudGreeter::Describe(engine::TypeBuilder<LoudGreeter, Greeter>& type) { type.Name("LoudGreeter"); }
void LoudGreeter::Greet() { Journal::Lines().push_back(name() + ".LoudGreeter.Greet"); }

// Only grip is described, so gears keeps the value from its constructor.
void Tuning::Describe(engine::PlainTypeBuilder<Tuning>& type) { type.Field("grip", &Tuning::grip); }

void Configured::Describe(engine::TypeBuilder<Configured, engine::MonoBehaviour>& type) {
  type.Name("Configured")
      .Field("flag", &Configured::flag)
      .Field("number", &Configured::number)
      .Field("ratio", &Configured::ratio)
      .Field("precise", &Configured::precise)
      .Field("title", &Configured::title)
      .Field("mode", &Configured::mode)
      .Field("offset", &Configured::offset)
      .Field("tint", &Configured::tint)
      .Field("turn", &Configured::turn)
      .Field("steps", &Configured::steps)
      .Field("points", &Configured::points)
      .Field("target", &Configured::target)
      .Field("probe", &Configured::probe)
      .Field("prefab", &Configured::prefab)
      .Field("prefabProbe", &Configured::prefabProbe)
      .Field("anything", &Configured::anything)
      .Field("note", &Configured::note)
      .Field("limit", &Configured::limit)
      .Field("tuning", &Configured::tuning)
      .Field("phase", &Configured::phase);
}

// Greeter is not registered itself; LoudGreeter brings in its operation as the described base.
void RegisterTestTypes() {
  engine::RegisterType<Probe>();
  engine::RegisterType<LoudGreeter>();
  engine::RegisterType<Configured>();
}

}  // namespace scene_test
