/*
 * Turns each operation invoked on the receiver into one text entry plus the input lock's state at
 * that moment. Each handler appends to both vectors, so an index into one describes the same
 * message in the other.
 */
#include "tests/widgets/widget_test_support.hpp"

#include "engine/scene/game_object.hpp"
#include "widgets/vgui_element.hpp"

namespace ui_test {

void Receiver::Describe(engine::TypeBuilder<Receiver, engine::MonoBehaviour>& type) {
  // The handlers spell these names again in their entries, so renaming an operation means changing
  // both.
  type.Name("Receiver")
      .Operation("Ping", &Receiver::Ping)
      .Operation("TakeInt", &Receiver::TakeInt)
      .Operation("TakeBool", &Receiver::TakeBool)
      .Operation("TakeObject", &Receiver::TakeObject);
}

void Receiver::Ping() {
  heard.push_back("Ping");
  lockedWhenHeard.push_back(VGUIElement::IsInputLocked());
}

void Receiver::TakeInt(int value) {
  heard.push_back("TakeInt " + std::to_string(value));
  lockedWhenHeard.push_back(VGUIElement::IsInputLocked());
}

void Receiver::TakeBool(bool value) {
  heard.push_back(value ? "TakeBool true" : "TakeBool false");
  lockedWhenHeard.push_back(VGUIElement::IsInputLocked());
}

void Receiver::TakeObject(engine::Object* value) {
  // A null object is recorded as "TakeObject null" instead of being dereferenced.
  heard.push_back("TakeObject " + (value != nullptr ? value->name() : std::string("null")));
  lockedWhenHeard.push_back(VGUIElement::IsInputLocked());
}

void RegisterReceiver() { engine::RegisterType<Receiver>(); }

}  // namespace ui_test
