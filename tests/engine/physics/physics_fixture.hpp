#pragma once
// Scenes with bodies and colliders, run headless, and two behaviours that
// show what the physics does: a ContactLog writes down every trigger and
// collision message it gets, a Pusher adds the same force in every FixedUpdate.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/vector3.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "tests/support/engine_fixture.hpp"

namespace physics_test {

class ContactLog : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<ContactLog, engine::MonoBehaviour>& type);

  struct Entry {
    std::string what;  // "trigger <other>" or "collision <other>"
    engine::Vector3 relativeVelocity;
    std::size_t contacts = 0;
  };
  std::vector<Entry> entries;
  std::vector<std::string> Names() const;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

class Pusher : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Pusher, engine::MonoBehaviour>& type);
  engine::Vector3 force;
  void FixedUpdate() override;
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  PhysicsTest();
  // Loads a scene made of these objects (the JSON of the "objects" array).
  void LoadObjects(const std::string& objects);
  // One physics step of 0.02 s, without the behaviours' FixedUpdate.
  void Step();

  template <class T>
  static T& Get(const std::string& object) {
    engine::GameObject* found = engine::GameObject::Find(object);
    if (found == nullptr) throw std::runtime_error("no active object " + object);
    T* component = found->GetComponent<T>();
    if (component == nullptr) throw std::runtime_error(object + " lacks the component");
    return *component;
  }
};

}  // namespace physics_test
