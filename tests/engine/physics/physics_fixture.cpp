/*
 * Puts test scenes together for the physics tests: the fixture registers the types first, wraps
 * bare JSON objects into a scene and loads it, after which a test steps the world or reads the
 * recorded messages.
 */
#include "tests/engine/physics/physics_fixture.hpp"

#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"

namespace physics_test {

void ContactLog::Describe(engine::TypeBuilder<ContactLog, engine::MonoBehaviour>& type) {
  type.Name("ContactLog");
}

std::vector<std::string> ContactLog::Names() const {
  std::vector<std::string> names;
  for (const Entry& entry : entries) names.push_back(entry.what);
  return names;
}

void ContactLog::OnTriggerEnter(engine::Collider& other) {
  // Only the other collider's name is known here, so the contact count stays 0.
  entries.push_back({"trigger " + other.name(), {}, 0});
}

void ContactLog::OnCollisionEnter(const engine::Collision& collision) {
  entries.push_back(
      {"collision " + collision.gameObject->name(), collision.relativeVelocity, collision.contacts.size()});
}

void Pusher::Describe(engine::TypeBuilder<Pusher, engine::MonoBehaviour>& type) {
  type.Name("Pusher").Field("force", &Pusher::force);
}

// Needs a Rigidbody on the same object, because the pointer is dereferenced unchecked.
void Pusher::FixedUpdate() { GetComponent<engine::Rigidbody>()->AddForce(force); }

PhysicsTest::PhysicsTest() {
  engine::RegisterPhysicsTypes();
  engine::RegisterType<ContactLog>();
  engine::RegisterType<Pusher>();
}

void PhysicsTest::LoadObjects(const std::string& objects) {
  WriteScene("scene", "{\"objects\": [" + objects + "]}");
  Load("scene");
}

void PhysicsTest::Step() { engine::detail::PhysicsWorld::Current().Step(0.02f); }

}  // namespace physics_test
