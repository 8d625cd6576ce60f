#pragma once
// A receiver that records the widget messages it is sent, for the widget kit's tests.

#include <string>
#include <vector>

#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace ui_test {

class Receiver final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Receiver, engine::MonoBehaviour>& type);

  void Ping();
  void TakeInt(int value);
  void TakeBool(bool value);
  void TakeObject(engine::Object* value);

  // One entry per message: its name and what it carried.
  std::vector<std::string> heard;
  // Whether the input lock was held when a message arrived.
  std::vector<bool> lockedWhenHeard;
};

void RegisterReceiver();

}  // namespace ui_test
