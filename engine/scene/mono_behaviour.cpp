/*
 * Forwards a script component's delayed calls and coroutines to queues owned by the current
 * engine, which keep them per component. Starting work is checked first and refused with a logged
 * error, while cancelling goes straight through. Destruction empties both queues before the base
 * class marks the component.
 */
#include "engine/scene/mono_behaviour.hpp"

#include "engine/core/debug.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/container.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void MonoBehaviour::Describe(TypeBuilder<MonoBehaviour, Behaviour>& type) {
  type.Name("MonoBehaviour").Field("useGUILayout", &MonoBehaviour::useGUILayout);
}

void MonoBehaviour::Invoke(std::string_view name, float delay) {
  if (IsDestroyed()) return;
  const std::string where = type().name() + " on '" + this->name() + "': Invoke '" + std::string(name) + "': ";
  if (!gameObject().container().live()) {
    Debug::LogError(where + "the component is not in a scene");
    return;
  }
  // The lookup only validates the request: the queue is given the name, not the operation found
  // here.
  const OperationInfo* operation = type().FindOperation(name);
  if (operation == nullptr) {
    Debug::LogError(where + "no operation of that name");
    return;
  }
  if (operation->parameter != ValueKind::None) {
    Debug::LogError(where + "the operation takes a parameter, which a delayed call cannot pass");
    return;
  }
  // The due time is absolute and kept in double: a delay of 0.5 asked for at time 10 is queued for
  // 10.5.
  detail::Engine::Current().invokes().Add(*this, std::string(name),
                                          Time::timeAsDouble() + static_cast<double>(delay));
}

void MonoBehaviour::CancelInvoke() { detail::Engine::Current().invokes().CancelAll(*this); }

void MonoBehaviour::CancelInvoke(std::string_view name) { detail::Engine::Current().invokes().Cancel(*this, name); }

bool MonoBehaviour::IsInvoking(std::string_view name) const {
  return detail::Engine::Current().invokes().IsPending(*this, name);
}

void MonoBehaviour::StartCoroutine(Coroutine routine) {
  if (IsDestroyed()) return;
  // Stricter than Invoke, which accepts an inactive object as long as its container is live.
  if (!gameObject().active() || !gameObject().container().live()) {
    Debug::LogError(type().name() + " on '" + name() +
                    "': a coroutine cannot start while the object is inactive");
    return;
  }
  detail::Engine::Current().coroutines().Start(*this, std::move(routine), Time::timeAsDouble(),
                                               Time::frameCount());
}

void MonoBehaviour::StopAllCoroutines() { detail::Engine::Current().coroutines().StopAll(*this); }

void MonoBehaviour::MarkDestroyed() {
  if (detail::Engine* engine = detail::Engine::TryCurrent()) {
    // The notification goes first, so work queued in response to it is also removed by the two
    // calls below.
    engine->NotifyDisabled(*this);
    engine->coroutines().StopAll(*this);
    engine->invokes().CancelAll(*this);
  }
  Behaviour::MarkDestroyed();
}

void MonoBehaviour::OnEnabledChanged() {
  // In a container that is not live the flag changes without the engine hearing of it.
  if (gameObject().container().live()) detail::Engine::Current().OnEnabledChanged(*this);
}

}  // namespace engine
