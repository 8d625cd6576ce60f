#pragma once
// The running engine: the data files, the scenes and their objects, the
// component lifecycle, delayed calls, coroutines and the frame loop. One
// engine is current at a time; the static facades (Time, Input, Application,
// Resources, GameObject::Find ...) work on it.
//
// A frame, in this order:
//   1. input is sampled once;
//   2. 0..n fixed steps, each: pending Starts, every FixedUpdate, then the
//      subsystems' fixed-step hooks (the physics step and its trigger and
//      collision handlers);
//   3. pending Starts, every Update;
//   4. the due delayed calls;
//   5. coroutine resumptions;
//   6. pending Starts, every LateUpdate;
//   7. the subsystems' late hooks: rendering (each camera by depth,
//      OnPostRender after its camera) and the immediate-mode GUI;
//   8. end of frame: pending Starts, destroyed objects freed, a requested
//      scene load carried out, the preference store committed.
// Within each pass components run in creation order (scene order, then
// instantiation order).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/data_source.hpp"
#include "engine/input/input_state.hpp"
#include "engine/scene/container.hpp"
#include "engine/scene/coroutine_scheduler.hpp"
#include "engine/scene/invoke_queue.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/subsystem.hpp"

namespace engine {
class Behaviour;
class Component;
class GameObject;
class MonoBehaviour;
}  // namespace engine

namespace engine::detail {

class AssetStore;

class Engine {
 public:
  // Becomes the current engine. Resets the clock and the input state.
  explicit Engine(std::unique_ptr<DataSource> data);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  DataSource& data() { return *data_; }
  AssetStore& assets() { return *assets_; }
  InvokeQueue& invokes() { return invokes_; }
  CoroutineScheduler& coroutines() { return coroutines_; }
  Container& scene() { return *scene_; }
  Container& persistent() { return *persistent_; }

  // The scenes that can be loaded by name, the first scene first (from
  // scenes/registry.json).
  const std::vector<std::string>& sceneNames();
  // Loads a scene now, replacing the current one (objects kept across loads
  // stay); a press held from before is let go without a release (see
  // InputState). Throws SceneError, leaving the current scene and the input
  // as they were, when the scene is unknown or its file is bad.
  void LoadScene(const std::string& name);
  // Loads it at the end of this frame; the last request of a frame wins.
  void RequestSceneLoad(std::string name) { pendingLoad_ = std::move(name); }
  const std::string& loadedSceneName() const { return loadedSceneName_; }

  // The subsystem of that kind, made on first use. S has a constructor
  // without arguments.
  template <class S>
  S& GetSubsystem();
  // Null when it has not been made.
  template <class S>
  S* FindSubsystem() const;

  // Runs the handler on every started, enabled behaviour of an active
  // object, in creation order, each call guarded (the name says what was
  // called). Behaviours added during the pass wait for the next one.
  template <class Handler>
  void RunBehaviours(std::string_view name, Handler handler);

  void SetInputFeed(std::unique_ptr<InputFeed> feed) { inputFeed_ = std::move(feed); }
  void RunFrame(double deltaTime);
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // The object model reports here.
  void OnComponentAttached(Component& component);
  void OnActivated(GameObject& object);
  void OnDeactivated(GameObject& object);
  void OnEnabledChanged(MonoBehaviour& behaviour);
  // OnDisable for every behaviour of the object that has heard OnEnable.
  void DisableBehaviours(GameObject& object);
  // OnEnable when the behaviour is enabled on an active object and has not
  // heard it yet; OnDisable when it has.
  void NotifyEnabled(MonoBehaviour& behaviour);
  void NotifyDisabled(MonoBehaviour& behaviour);
  // A component that stops existing while it takes part in the scene.
  void EndParticipation(Component& component);
  void ScheduleFree(Object& object) { toFree_.push_back(object.id()); }
  void FreeNow(Object& object);
  // Moves built objects into a live container and wakes them: every Awake
  // (and OnEnable) of every active object in scene order, then pending Starts
  // may run at the next flush point.
  void CommitBuilt(Container& built, Container& into);
  void RunPendingStarts();

  // Runs a call of game code; a fault that escapes it is logged with the
  // component and what was called, and ends that call only.
  template <class F>
  static void Guarded(const Component& component, std::string_view what, F&& call);
  static void ReportFault(const Component& component, std::string_view what, const char* why);
  static bool BehaviourRuns(const MonoBehaviour& behaviour);

 private:
  void AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> subsystem);
  Subsystem* FindSubsystem(std::type_index type) const;
  std::vector<Subsystem*> SubsystemsNow() const;
  void SetParticipation(Component& component, bool participating);
  void SetParticipation(GameObject& object, bool participating);
  void Awaken(MonoBehaviour& behaviour);
  void FreeDestroyed();
  void Teardown(Container& container);

  // Declared first so they outlive every object and asset.
  std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> subsystems_;
  std::unique_ptr<DataSource> data_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<Container> scene_;
  std::unique_ptr<Container> persistent_;
  std::vector<Ref<MonoBehaviour>> behaviours_;  // creation order
  InvokeQueue invokes_;
  CoroutineScheduler coroutines_;
  std::unique_ptr<InputFeed> inputFeed_;
  std::vector<ObjectId> toFree_;
  std::vector<std::string> sceneNames_;
  bool sceneNamesRead_ = false;
  std::string loadedSceneName_;
  std::string pendingLoad_;
  bool startsPending_ = false;
  bool quitRequested_ = false;
};

template <class S>
S& Engine::GetSubsystem() {
  if (Subsystem* found = FindSubsystem(std::type_index(typeid(S)))) return static_cast<S&>(*found);
  auto made = std::make_unique<S>();
  S& subsystem = *made;
  AddSubsystem(std::type_index(typeid(S)), std::move(made));
  return subsystem;
}

template <class S>
S* Engine::FindSubsystem() const {
  return static_cast<S*>(FindSubsystem(std::type_index(typeid(S))));
}

template <class Handler>
void Engine::RunBehaviours(std::string_view name, Handler handler) {
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    MonoBehaviour* behaviour = behaviours_[i].get();
    if (behaviour == nullptr || !BehaviourRuns(*behaviour)) continue;
    Guarded(*behaviour, name, [&] { handler(*behaviour); });
  }
}

template <class F>
void Engine::Guarded(const Component& component, std::string_view what, F&& call) {
  try {
    call();
  } catch (const std::exception& fault) {
    ReportFault(component, what, fault.what());
  } catch (...) {
    ReportFault(component, what, "unknown fault");
  }
}

}  // namespace engine::detail
