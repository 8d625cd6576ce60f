/*
 * Drives the game from one engine object: it loads scenes, wakes and starts behaviours, runs the
 * frame passes and frees what was destroyed. A new behaviour is listed in behaviours_, then gets
 * Awake and OnEnable while its object is active. Start waits for RunPendingStarts, which does
 * nothing until startsPending_ is set. Game handlers run through Guarded and may change objects
 * and lists as they go, so loops use indices, Refs or copies, and state flags are set before the
 * handler is called. Destroyed objects queued in toFree_ stay in memory until FreeDestroyed runs,
 * at the end of a frame or during a scene load.
 */
#include "engine/scene/engine.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/debug.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/scene/asset_store.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/scene_builder.hpp"
#include "engine/scene/scene_error.hpp"
#include "engine/scene/type_info.hpp"

namespace engine::detail {
namespace {

Engine* current = nullptr;

constexpr const char* kRegistryPath = "scenes/registry.json";

// Handlers may add, destroy or deactivate as they run, so callers walk a copy.
std::vector<Ref<MonoBehaviour>> BehavioursOf(const GameObject& object) {
  // These are Refs because a handler may free a behaviour further down the list; callers test each
  // one before using it.
  std::vector<Ref<MonoBehaviour>> behaviours;
  for (const auto& component : object.components()) {
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(component.get())) behaviours.emplace_back(behaviour);
  }
  return behaviours;
}

}  // namespace

Engine::Engine(std::unique_ptr<DataSource> data)
    : data_(std::move(data)),
      assets_(std::make_unique<AssetStore>(*data_)),
      scene_(std::make_unique<Container>(ContainerKind::Scene)),
      persistent_(std::make_unique<Container>(ContainerKind::Persistent)) {
  // A throw here unwinds the members without running the destructor, so current still points to
  // the first engine.
  if (current != nullptr) throw std::logic_error("only one engine runs at a time");
  current = this;
  Clock::Instance().Reset();
  InputState::Instance().Reset();
  SetLogFrame(0);
}

Engine::~Engine() {
  // Objects may still hold coroutines and delayed calls that refer to them.
  coroutines_.Clear();
  invokes_.Clear();
  // Objects go before the assets and subsystems they may use, and current is cleared last, so code
  // run by these destructors can still reach the engine.
  scene_.reset();
  persistent_.reset();
  assets_.reset();
  subsystems_.clear();
  current = nullptr;
}

Engine& Engine::Current() {
  if (current == nullptr) throw std::logic_error("no engine is running");
  return *current;
}

Engine* Engine::TryCurrent() { return current; }

const std::vector<std::string>& Engine::sceneNames() {
  if (sceneNamesRead_) return sceneNames_;
  // Set before reading, so a missing or bad registry is tried and logged once; the list then stays
  // empty and LoadScene rejects every name.
  sceneNamesRead_ = true;
  if (!data_->Exists(kRegistryPath)) return sceneNames_;
  try {
    const nlohmann::json& registry = assets_->Document(kRegistryPath);
    const auto scenes = registry.find("scenes");
    if (!registry.is_object() || scenes == registry.end() || !scenes->is_array()) {
      throw SceneError(std::string(kRegistryPath) + ": expected {\"scenes\": [names...]}");
    }
    for (const nlohmann::json& name : *scenes) {
      if (!name.is_string()) throw SceneError(std::string(kRegistryPath) + ": scene names must be strings");
      sceneNames_.push_back(name.get<std::string>());
    }
  } catch (const SceneError& error) {
    Debug::LogError(error.what());
    // Drops names read before the bad one: ["a", 3] gives an empty list, not just "a".
    sceneNames_.clear();
  }
  return sceneNames_;
}

void Engine::LoadScene(const std::string& name) {
  const auto& names = sceneNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    throw SceneError("there is no scene named '" + name + "'");
  }
  // The new scene is built aside first, so a bad file leaves the old one.
  auto built = std::make_unique<Container>(ContainerKind::Building);
  SceneBuilder builder(*assets_, *built);
  builder.BuildScene("scenes/" + name + ".json");

  for (Subsystem* subsystem : SubsystemsNow()) subsystem->BeforeSceneTeardown();
  Teardown(*scene_);
  scene_ = std::make_unique<Container>(ContainerKind::Scene);
  // Some queued ids may belong to objects that went with the old container; they are no longer
  // found and are skipped. This also drops the old scene's dead entries from behaviours_ before
  // new ones are added.
  FreeDestroyed();
  // Set before the commit, so Awake and Start in the new scene already see its name.
  loadedSceneName_ = name;
  // Before the new scene wakes, so not even its Awake or Start sees the old scene's press.
  InputState::Instance().LetGoForSceneLoad();
  CommitBuilt(*built, *scene_);
  RunPendingStarts();
}

void Engine::Teardown(Container& container) {
  for (GameObject* object : container.ObjectsInOrder()) {
    // An earlier Destroy in this loop, or a handler it ran, may already have marked this object.
    if (!object->IsDestroyed()) Object::Destroy(object);
  }
}

void Engine::RunFrame(double deltaTime) {
  Clock& clock = Clock::Instance();
  clock.BeginFrame(deltaTime);
  SetLogFrame(clock.frame());

  InputState& input = InputState::Instance();
  input.BeginFrame();
  if (inputFeed_) inputFeed_->Sample(clock.frameTime(), input);
  if (input.quitRequested()) quitRequested_ = true;

  while (clock.BeginFixedStep()) {
    // Inside the loop, so a behaviour created in one fixed step gets its Start before the next
    // step's FixedUpdate.
    RunPendingStarts();
    RunBehaviours("FixedUpdate", [](MonoBehaviour& behaviour) { behaviour.FixedUpdate(); });
    for (Subsystem* subsystem : SubsystemsNow()) subsystem->AfterFixedUpdate();
    clock.EndFixedStep();
  }
  RunPendingStarts();
  RunBehaviours("Update", [](MonoBehaviour& behaviour) { behaviour.Update(); });
  invokes_.RunDue(clock.frameTime());
  coroutines_.ResumeDue(clock.frameTime(), clock.frame());
  RunPendingStarts();
  RunBehaviours("LateUpdate", [](MonoBehaviour& behaviour) { behaviour.LateUpdate(); });
  for (Subsystem* subsystem : SubsystemsNow()) subsystem->AfterLateUpdate();

  RunPendingStarts();
  FreeDestroyed();
  if (!pendingLoad_.empty()) {
    // The request is cleared before loading: a scene that fails is not retried each frame, and a
    // request made by the new scene's Awake or Start is kept for the end of the next frame.
    const std::string name = std::exchange(pendingLoad_, {});
    try {
      LoadScene(name);
    } catch (const SceneError& error) {
      Debug::LogError(std::string("the scene could not be loaded: ") + error.what());
    }
  }
  // Comes after the load, so preferences written while the new scene wakes are committed in the
  // same frame.
  PreferenceStore::Instance().Commit();
}

bool Engine::BehaviourRuns(const MonoBehaviour& behaviour) {
  // Components added during a pass have not started, so they wait.
  return behaviour.started_ && behaviour.enabled() && behaviour.gameObject().active();
}

void Engine::AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> subsystem) {
  const int order = subsystem->order();
  // Inserts before the first higher order, so equal orders keep creation order: adding 10 to 0,
  // 10, 20 gives 0, 10, new 10, 20.
  auto after = std::find_if(subsystems_.begin(), subsystems_.end(),
                            [order](const auto& entry) { return entry.second->order() > order; });
  subsystems_.emplace(after, type, std::move(subsystem));
}

std::vector<Subsystem*> Engine::SubsystemsNow() const {
  // A hook may make another subsystem; it joins at the next hook.
  std::vector<Subsystem*> now;
  now.reserve(subsystems_.size());
  // The raw pointers stay valid if subsystems_ grows during a hook, since only the owning
  // unique_ptrs move.
  for (const auto& entry : subsystems_) now.push_back(entry.second.get());
  return now;
}

Subsystem* Engine::FindSubsystem(std::type_index type) const {
  for (const auto& entry : subsystems_) {
    // Matches the exact type; the casts in GetSubsystem and FindSubsystem rely on this.
    if (entry.first == type) return entry.second.get();
  }
  return nullptr;
}

void Engine::SetParticipation(Component& component, bool participating) {
  // A destroyed component may still leave the scene but can no longer join it.
  if (component.participating_ == participating || (participating && component.IsDestroyed())) return;
  component.participating_ = participating;
  Guarded(component, participating ? "joining the scene" : "leaving the scene", [&] {
    if (participating) {
      component.OnParticipationBegin();
    } else {
      component.OnParticipationEnd();
    }
  });
}

void Engine::SetParticipation(GameObject& object, bool participating) {
  std::vector<Ref<Component>> components;
  for (const auto& component : object.components()) components.emplace_back(component.get());
  for (const Ref<Component>& component : components) {
    if (component) SetParticipation(*component, participating);
  }
}

void Engine::EndParticipation(Component& component) { SetParticipation(component, false); }

void Engine::RunPendingStarts() {
  while (startsPending_) {
    // Cleared before the pass, so a Start that adds or enables a behaviour sets it again and
    // causes another round. Behaviours skipped as disabled or inactive do not; OnEnabledChanged or
    // OnActivated sets it when they become eligible.
    startsPending_ = false;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
      MonoBehaviour* behaviour = behaviours_[i].get();
      if (behaviour == nullptr || behaviour->started_ || !behaviour->awoken_ || !behaviour->enabled() ||
          !behaviour->gameObject().active()) {
        continue;
      }
      // Set before the call, so Start runs once even if it throws or leads back here; after a
      // failed Start the behaviour still gets its updates.
      behaviour->started_ = true;
      Guarded(*behaviour, "Start", [behaviour] { behaviour->Start(); });
    }
  }
}

void Engine::OnComponentAttached(Component& component) {
  // A component added to an object on its way out goes with it, unheard.
  if (component.gameObject().IsDestroyed()) return;
  if (component.gameObject().active()) SetParticipation(component, true);
  auto* behaviour = dynamic_cast<MonoBehaviour*>(&component);
  if (behaviour == nullptr) return;
  // Listed even on an inactive object, which keeps creation order; OnActivated wakes it later.
  behaviours_.emplace_back(behaviour);
  if (component.gameObject().active()) {
    Awaken(*behaviour);
    NotifyEnabled(*behaviour);
  }
  startsPending_ = true;
}

void Engine::NotifyEnabled(MonoBehaviour& behaviour) {
  if (behaviour.IsDestroyed() || behaviour.enableNotified_ || !behaviour.enabled() ||
      !behaviour.gameObject().active()) {
    return;
  }
  // Set before the call, so a behaviour that disables itself inside OnEnable still gets its
  // matching OnDisable.
  behaviour.enableNotified_ = true;
  Guarded(behaviour, "OnEnable", [&behaviour] { behaviour.OnEnable(); });
}

void Engine::NotifyDisabled(MonoBehaviour& behaviour) {
  if (!behaviour.enableNotified_) return;
  behaviour.enableNotified_ = false;
  Guarded(behaviour, "OnDisable", [&behaviour] { behaviour.OnDisable(); });
}

void Engine::Awaken(MonoBehaviour& behaviour) {
  if (behaviour.awoken_ || behaviour.IsDestroyed()) return;
  behaviour.awoken_ = true;
  Guarded(behaviour, "Awake", [&behaviour] { behaviour.Awake(); });
}

void Engine::OnActivated(GameObject& object) {
  SetParticipation(object, true);
  for (const Ref<MonoBehaviour>& reference : BehavioursOf(object)) {
    MonoBehaviour* behaviour = reference.get();
    // An earlier Awake or OnEnable may have freed this behaviour or deactivated the object; the
    // rest then wait for the next activation.
    if (behaviour == nullptr || !object.active()) continue;
    // Awake runs even when the behaviour is disabled; only OnEnable depends on that flag. For A
    // and B the order is A Awake, A OnEnable, B Awake, B OnEnable.
    Awaken(*behaviour);
    NotifyEnabled(*behaviour);
  }
  startsPending_ = true;
}

void Engine::OnDeactivated(GameObject& object) {
  // OnDisable comes before the stop, so a coroutine started inside it is stopped too.
  DisableBehaviours(object);
  for (const Ref<MonoBehaviour>& behaviour : BehavioursOf(object)) {
    if (behaviour) coroutines_.StopAll(*behaviour);
  }
  // An OnDisable handler may have activated the object again; its components then stay in the
  // scene.
  if (!object.active()) SetParticipation(object, false);
}

void Engine::DisableBehaviours(GameObject& object) {
  for (const Ref<MonoBehaviour>& behaviour : BehavioursOf(object)) {
    if (behaviour) NotifyDisabled(*behaviour);
  }
}

void Engine::OnEnabledChanged(MonoBehaviour& behaviour) {
  // Before Awake nothing needs telling: OnActivated reads the enabled flag when it wakes the
  // behaviour.
  if (!behaviour.awoken_) return;
  if (behaviour.enabled()) {
    NotifyEnabled(behaviour);
    startsPending_ = true;
  } else {
    NotifyDisabled(behaviour);
  }
}

void Engine::CommitBuilt(Container& built, Container& into) {
  // Taken before the move, while the built container still holds the objects.
  const std::vector<GameObject*> objects = built.ObjectsInOrder();
  built.MoveAllInto(into);
  // All behaviours are listed before the first one wakes, so anything an Awake creates comes after
  // the whole scene in creation order.
  for (GameObject* object : objects) {
    const auto behaviours = BehavioursOf(*object);
    behaviours_.insert(behaviours_.end(), behaviours.begin(), behaviours.end());
  }
  // Waking one object may free a later one, whose Ref then reads null.
  std::vector<Ref<GameObject>> order(objects.begin(), objects.end());
  for (const Ref<GameObject>& reference : order) {
    GameObject* object = reference.get();
    if (object != nullptr && object->active()) OnActivated(*object);
  }
  startsPending_ = true;
}

void Engine::FreeNow(Object& object) {
  if (!object.ReleaseFromOwner()) return;
  std::erase_if(behaviours_, [](const Ref<MonoBehaviour>& behaviour) { return !behaviour; });
}

void Engine::FreeDestroyed() {
  // Freeing a batch may queue more objects, so this repeats until none are left.
  while (!toFree_.empty()) {
    const std::vector<ObjectId> batch = std::exchange(toFree_, {});
    for (ObjectId id : batch) {
      if (Object* object = ObjectTable::Instance().Find(id)) object->ReleaseFromOwner();
    }
  }
  std::erase_if(behaviours_, [](const Ref<MonoBehaviour>& behaviour) { return !behaviour; });
}

void Engine::ReportFault(const Component& component, std::string_view what, const char* why) {
  // Fallback for a class that is not registered, as in: component on 'Gate': Start failed: unknown
  // fault.
  std::string typeName = "component";
  if (const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(component)))) {
    typeName = type->name();
  }
  Debug::LogError(typeName + " on '" + component.name() + "': " + std::string(what) + " failed: " + why);
}

}  // namespace engine::detail
