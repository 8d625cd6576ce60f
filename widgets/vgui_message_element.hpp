#pragma once
// A rendered widget that, when activated, sends a message by name (with at
// most one argument) to a target object: at once, or after a delay as a
// delayed call of its own Send. A delayed activation may take the kit's
// input lock, which every send clears again.

#include <optional>
#include <string>

#include "engine/scene/game_object.hpp"
#include "widgets/message_argument_kind.hpp"
#include "widgets/vgui_rendered_element.hpp"

class VGUIMessageElement : public VGUIRenderedElement {
 public:
  static void Describe(engine::TypeBuilder<VGUIMessageElement, VGUIRenderedElement>& type);

  // The name the delayed send is scheduled, cancelled and asked for under.
  static constexpr std::string_view kSendName = "Send";

  // False, changing nothing, without a live target, without a message or
  // while the input lock is held. A delay of exactly 0 sends at once (the
  // lock is not taken); otherwise the send is scheduled and the lock set to
  // lockInput. Each delayed activation schedules one more send.
  bool Activate(bool lockInput);
  // Clears the lock, makes the target's own flag active and sends it the
  // message with the chosen argument; a receiver is required. A target that
  // is gone by the time a delayed send runs receives nothing (logged).
  void Send();
  // Leaves the input lock as it is.
  void CancelPending();
  void SendIfPending();

  engine::Ref<engine::GameObject> target;
  std::optional<std::string> message;
  engine::Ref<engine::Object> argument;
  float delay = 0.0f;
  MessageArgumentKind argumentKind = MessageArgumentKind::None;
  int intArgument = 0;
  bool boolArgument = false;
};
