/*
 * Sends one named message to a target, now or later. Activate checks whether it may run, then
 * calls Send or schedules it by name; CancelPending and SendIfPending find the waiting call under
 * that same name. The input lock is static, so one taken here also refuses the activation of other
 * message elements until a send clears it.
 */
#include "widgets/vgui_message_element.hpp"

#include "engine/core/debug.hpp"
#include "engine/scene/type_builder.hpp"

void VGUIMessageElement::Describe(engine::TypeBuilder<VGUIMessageElement, VGUIRenderedElement>& type) {
  type.Name("VGUIMessageElement")
      .Field("target", &VGUIMessageElement::target)
      .Field("message", &VGUIMessageElement::message)
      .Field("argument", &VGUIMessageElement::argument)
      .Field("delay", &VGUIMessageElement::delay)
      .Field("argumentKind", &VGUIMessageElement::argumentKind)
      .Field("intArgument", &VGUIMessageElement::intArgument)
      .Field("boolArgument", &VGUIMessageElement::boolArgument)
      .Operation(std::string(kSendName), &VGUIMessageElement::Send);
}

bool VGUIMessageElement::Activate(bool lockInput) {
  if (!target || !message || inputLocked) return false;
  if (delay == 0.0f) {
    Send();
    return true;
  }
  Invoke(kSendName, delay);
  inputLocked = lockInput;
  return true;
}

void VGUIMessageElement::Send() {
  // Cleared before the target check, so a send that finds its target gone still frees the input.
  inputLocked = false;
  // Activate checked both, but a delayed send can outlive its target.
  if (!target || !message) {
    engine::Debug::LogWarning("Message element '" + name() +
                              "' sends nothing: its target is gone or it has no message");
    return;
  }
  // Comes before the message, so the target's own flag is already set when a receiver runs.
  target->set_active(true);
  engine::MessageArgument value;
  switch (argumentKind) {
    case MessageArgumentKind::Int:
      value = intArgument;
      break;
    case MessageArgumentKind::Object:
      value = argument;
      break;
    case MessageArgumentKind::Bool:
      value = boolArgument;
      break;
    case MessageArgumentKind::None:
      break;
  }
  target->SendMessage(*message, value);
}

void VGUIMessageElement::CancelPending() { CancelInvoke(kSendName); }

void VGUIMessageElement::SendIfPending() {
  if (!IsInvoking(kSendName)) return;
  // Cancelled first, so the waiting call does not send the message a second time.
  CancelPending();
  Send();
}
