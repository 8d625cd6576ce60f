#pragma once
// The base of the game's script components: the engine calls its handlers,
// and it can schedule delayed calls of its own operations by name and run
// coroutines.
//
// Handler order in a frame (see engine/README.md): FixedUpdate in every fixed
// step, then Update, the due delayed calls, the coroutines, LateUpdate.
// Awake runs once, when the object is first live and active; Start once,
// before the first FixedUpdate or Update, while the object is active.

#include <string>
#include <string_view>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/coroutine.hpp"

namespace engine {

class Collider;
class Collision;

class MonoBehaviour : public Behaviour {
 public:
  static void Describe(TypeBuilder<MonoBehaviour, Behaviour>& type);

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnPostRender() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnTriggerEnter(Collider& other) { static_cast<void>(other); }
  virtual void OnCollisionEnter(const Collision& collision) { static_cast<void>(collision); }

  // Calls the parameterless operation of that name on this component at
  // Time.time + delay (a delay of 0: at the next dispatch point, never inside
  // this call). Calls run in due-time order, ties in request order; they fire
  // on a disabled component or an inactive object and die with the component.
  void Invoke(std::string_view name, float delay);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

  // Runs the coroutine's first step now, owned by this component.
  void StartCoroutine(Coroutine routine);
  void StopAllCoroutines();

  // False: OnGUI hears no layout pass (the behaviour draws only in fixed
  // rectangles), which saves a pass per frame.
  bool useGUILayout = true;

 protected:
  MonoBehaviour() = default;
  void MarkDestroyed() override;
  void OnEnabledChanged() override;

 private:
  friend class detail::Engine;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran and no OnDisable since
};

}  // namespace engine
