/*
 * Steps a Bullet world along with the scene and reports contacts that began. Rebind decides
 * whether a collider is a part of a body or stands alone as its own Bullet object. Many changes
 * just set a flag, and Step settles them in order: transform writes, bindings, rebuilt bodies,
 * then settings and forces. Once Bullet has moved the bodies, their poses return to the transforms
 * and new contacts go to the behaviours. Remembered poses and write counters tell outside
 * transform writes from the step's own.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

#include <btBulletDynamicsCommon.h>

#include "engine/core/debug.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/transform.hpp"

namespace engine::detail {

namespace {

// A Bullet object's user pointer is a Collider when its user index says so,
// otherwise a Rigidbody.
constexpr int kColliderObject = 1;

// Closer than this, two colliders begin to touch. So do two that Bullet
// stops short of each other: it resolves contacts that would close within the
// step while they are still apart, and the next step would see them already
// slowed down.
constexpr float kTouchDistance = 0.001f;

// A filter callback replaces Bullet's own group and mask test, so that test is repeated here, in
// both directions, before MayPair looks at ignored pairs and shared bodies.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    return world_.MayPair(*static_cast<const btCollisionObject*>(a->m_clientObject),
                          *static_cast<const btCollisionObject*>(b->m_clientObject));
  }

 private:
  const PhysicsWorld& world_;
};

// Each touching pair takes the mean of the two surfaces.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
  const btCollisionObject* first = a->getCollisionObject();
  const btCollisionObject* second = b->getCollisionObject();
  // Overwrites the product Bullet forms by default: 0.6 against 0.2 gives 0.4 instead of 0.12.
  // Bullet calls this for objects flagged CF_CUSTOM_MATERIAL_CALLBACK, which AddStandalone and
  // ApplyBodySettings set.
  point.m_combinedFriction = (first->getFriction() + second->getFriction()) * 0.5f;
  point.m_combinedRestitution = (first->getRestitution() + second->getRestitution()) * 0.5f;
  return true;
}

// The index takes the high 32 bits and the generation the low ones, so index 3 with generation 2
// becomes 3 * 2^32 + 2. The pair sets hold these numbers instead of pointers, so searching them
// reads no collider.
std::uint64_t IdKey(const Object& object) {
  const ObjectId id = object.id();
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// The world pose of the collider's shape: its transform moved by its centre.
btTransform ShapePose(const Collider& collider, Vector3 center) {
  const Transform& pose = collider.transform();
  const Quaternion rotation = pose.rotation();
  // The centre is scaled before it is rotated, because it is given in unscaled object axes. For an
  // unrotated object at (5,0,0) with scale 2 and centre (0,1,0), the shape sits at (5,2,0).
  return MakeTransform(pose.position() + rotation * Vector3::Scale(center, pose.lossyScale()), rotation);
}

// Gathers the receivers before calling any, since a handler may add, remove or destroy components
// and upset a walk over the live list. Each one is looked up again and asked whether it still runs
// just before its turn.
void SendToRunning(GameObject& object, std::string_view what,
                   const std::function<void(MonoBehaviour&)>& call) {
  std::vector<Ref<MonoBehaviour>> receivers;
  for (const auto& component : object.components()) {
    if (auto* behaviour = dynamic_cast<MonoBehaviour*>(component.get())) receivers.emplace_back(behaviour);
  }
  for (const Ref<MonoBehaviour>& receiver : receivers) {
    MonoBehaviour* behaviour = receiver.get();
    if (behaviour == nullptr || !Engine::BehaviourRuns(*behaviour)) continue;
    Engine::Guarded(*behaviour, what, [&] { call(*behaviour); });
  }
}

// The object itself and, when it is elsewhere, the object of its body.
std::vector<Ref<GameObject>> ReceiversOf(const Collider& collider) {
  std::vector<Ref<GameObject>> objects{&collider.gameObject()};
  if (Rigidbody* body = collider.attachedRigidbody();
      body != nullptr && &body->gameObject() != &collider.gameObject()) {
    objects.emplace_back(&body->gameObject());
  }
  return objects;
}

}  // namespace

// A snapshot of one pair that began to touch, taken before any handler runs. It holds Refs so that
// Deliver can notice a side destroyed in the meantime, and the velocities from before the contact
// was resolved.
struct PhysicsWorld::Contact {
  Ref<Collider> a;
  Ref<Collider> b;
  bool trigger = false;
  Vector3 velocityA;
  Vector3 velocityB;
  struct Point {
    Vector3 position;
    Vector3 normalOnB;  // from b towards a
    float separation;
  };
  std::vector<Point> points;
};

// Bullet's parts refer to each other by raw pointer, so the dynamics world is made after the four
// it is given and must not outlive them. The contact callback is a global of Bullet, shared by all
// worlds in the process.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      filter_(std::make_unique<PairFilter>(*this)) {
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  dynamics_->setGravity(ToBullet(gravity_));
  gContactAddedCallback = CombineMaterials;
}

// Takes the Bullet objects out while the dynamics world still exists. Colliders and bodies are not
// owned here and may live on, so their pointers back to this world are cleared.
PhysicsWorld::~PhysicsWorld() {
  for (Collider* collider : colliders_) {
    RemoveStandalone(*collider);
    collider->world_ = nullptr;
  }
  for (Rigidbody* body : bodies_) {
    RemoveBody(*body);
    body->world_ = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().GetSubsystem<PhysicsWorld>(); }

void PhysicsWorld::set_gravity(Vector3 value) {
  // Kept besides Bullet's copy because ApplyBodySettings hands it to the bodies in each step.
  gravity_ = value;
  dynamics_->setGravity(ToBullet(value));
}

// Puts the smaller key first, so (a, b) and (b, a) find the same entry in touching_ and ignored_.
PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider& a, const Collider& b) {
  const std::uint64_t first = IdKey(a);
  const std::uint64_t second = IdKey(b);
  return first < second ? PairKey{first, second} : PairKey{second, first};
}

// Binds the collider at once, and if that put it into a body, FlushBodies rebuilds the body's
// shape and mass distribution right away instead of at the next step.
void PhysicsWorld::Join(Collider& collider) {
  collider.world_ = this;
  colliders_.push_back(&collider);
  Rebind(collider, true);
  FlushBodies();
}

// Unhooks the collider from Bullet before the caller may destroy it. Its touching pairs go too, so
// contact after a later return counts as new. Ignored pairs stay, since they outlast deactivation;
// Forget drops those.
void PhysicsWorld::Leave(Collider& collider) {
  DetachFromBody(collider);
  RemoveStandalone(collider);
  std::erase(colliders_, &collider);
  std::erase_if(touching_, [key = IdKey(collider)](const PairKey& pair) {
    return pair.first == key || pair.second == key;
  });
  collider.world_ = nullptr;
}

void PhysicsWorld::Forget(const Collider& collider) {
  std::erase_if(ignored_, [key = IdKey(collider)](const PairKey& pair) {
    return pair.first == key || pair.second == key;
  });
}

// Colliders that joined earlier may have stood alone until now, so the bindings are refreshed
// first and the body is built from the parts it gains. RebuildBody puts back just those bodies
// that were already in the Bullet world, hence the AddBody at the end.
void PhysicsWorld::Join(Rigidbody& body) {
  body.world_ = this;
  bodies_.push_back(&body);
  body.syncedPosition_ = body.transform().position();
  body.syncedRotation_ = body.transform().rotation();
  body.partsChanged_ = true;
  RefreshBindings(true);
  FlushBodies();
  AddBody(body);
}

void PhysicsWorld::Leave(Rigidbody& body) {
  RemoveBody(body);
  // Its colliders become static at the next look; not now, since the body
  // may be going with its whole object.
  for (Collider* part : body.parts_) part->body_ = nullptr;
  // The old compound and a single part's shape both belong with the colliders being released, so
  // Bullet gets an empty compound that the body itself owns.
  body.shape_ = std::make_unique<btCompoundShape>();
  body.body_->setCollisionShape(body.shape_.get());
  body.parts_.clear();
  body.partsChanged_ = true;
  bindingsChanged_ = true;
  std::erase(bodies_, &body);
  body.world_ = nullptr;
}

void PhysicsWorld::Moved(Rigidbody& body) {
  // A body without a broadphase handle is not in the Bullet world and has no bounds to refresh.
  if (body.body_->getBroadphaseHandle() != nullptr) dynamics_->updateSingleAabb(body.body_.get());
}

void PhysicsWorld::RefreshBindings(bool reattach) {
  const std::vector<Collider*> colliders = colliders_;
  for (Collider* collider : colliders) Rebind(*collider, reattach);
  bindingsChanged_ = false;
}

// Brings one collider's shape and place in line with its current values. The shape is rebuilt when
// its key, scale or trigger state changed; the owner is looked up again on a rebuild or when
// reattach is set. If neither differs and the collider is already placed, nothing is touched.
// Otherwise it is taken out fully and put back, either as a part of a body or alone.
void PhysicsWorld::Rebind(Collider& collider, bool reattach) {
  // Scales change only by transform writes, which ask for reattach.
  const Vector3 scale =
      reattach || !collider.shape_ ? collider.transform().lossyScale() : collider.builtScale_;
  const Collider::ShapeKey key = collider.shapeKey();
  const bool rebuild = !collider.shape_ || key != collider.builtKey_ || scale != collider.builtScale_ ||
                       collider.isTrigger != collider.builtTrigger_;
  Rigidbody* wanted = collider.body_;
  if (reattach || rebuild) {
    Rigidbody* attached = collider.isTrigger || !collider.canMove() ? nullptr : collider.attachedRigidbody();
    // A body that has not joined this world, or has left it, cannot carry parts, so the collider
    // stands alone until it does.
    wanted = attached != nullptr && attached->world_ == this ? attached : nullptr;
  }
  // Both can be false after a body has left: its former parts have no body and no object in the
  // broadphase, and this is what gets them added again.
  const bool placed =
      collider.body_ != nullptr || (collider.object_ && collider.object_->getBroadphaseHandle() != nullptr);
  // A trigger starts or stops riding when its object gains or loses a body.
  const bool ridingRight =
      !reattach || !collider.isTrigger || collider.ridesBody_ == (collider.attachedRigidbody() != nullptr);
  if (!rebuild && placed && wanted == collider.body_ && ridingRight) return;

  // Detaching has to precede the rebuild: the body's compound and the Bullet object point at the
  // old shape, which the assignment below destroys.
  DetachFromBody(collider);
  RemoveStandalone(collider);
  if (rebuild) {
    collider.shape_ = collider.BuildShape(scale);
    collider.builtKey_ = key;
    collider.builtScale_ = scale;
    collider.builtTrigger_ = collider.isTrigger;
  }
  if (wanted != nullptr) {
    collider.body_ = wanted;
    wanted->parts_.push_back(&collider);
    wanted->partsChanged_ = true;
  } else {
    AddStandalone(collider);
  }
}

void PhysicsWorld::DetachFromBody(Collider& collider) {
  Rigidbody* body = collider.body_;
  if (body == nullptr) return;
  // The body must not keep the shape a moment longer: it may go now.
  body->shape_->removeChildShape(collider.shape_.get());
  // With a single part, Bullet may use that part's shape directly instead of the compound, so
  // clearing the compound alone would leave a pointer to it.
  if (body->body_->getCollisionShape() == collider.shape_.get())
    body->body_->setCollisionShape(body->shape_.get());
  std::erase(body->parts_, &collider);
  body->partsChanged_ = true;
  collider.body_ = nullptr;
}

// Sets up the collider's own Bullet object, reusing one left from an earlier stay, and adds it to
// the world. Here the synced pose is the world pose; for a part of a body RebuildBody stores the
// local pose in the same fields.
void PhysicsWorld::AddStandalone(Collider& collider) {
  if (!collider.object_) {
    collider.object_ = std::make_unique<btCollisionObject>();
    collider.object_->setUserIndex(kColliderObject);
    collider.object_->setUserPointer(&collider);
  }
  btCollisionObject& object = *collider.object_;
  collider.syncedPosition_ = collider.transform().position();
  collider.syncedRotation_ = collider.transform().rotation();
  object.setCollisionShape(collider.shape_.get());
  object.setWorldTransform(ShapePose(collider, collider.shapeCenter()));
  object.setFriction(collider.material.friction);
  object.setRestitution(collider.material.bounciness);
  // A trigger on a body follows it like a kinematic body; others are static.
  const bool follows = collider.isTrigger && collider.attachedRigidbody() != nullptr;
  collider.ridesBody_ = follows;
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags |= follows ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Bullet still finds contacts for such an object but does not resolve them, so a trigger is
  // reported without pushing.
  if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  if (follows) {
    // Bullet skips pairs in which both sides are inactive; a riding trigger must stay awake to
    // meet sleeping or static objects.
    object.forceActivationState(DISABLE_DEACTIVATION);
    dynamics_->addCollisionObject(&object, btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
  } else {
    // The mask leaves out the static group, so two standing colliders never form a pair.
    dynamics_->addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }
}

// The object stays allocated for reuse. A broadphase handle, not a non-null object_, is therefore
// the sign that a collider stands in the world.
void PhysicsWorld::RemoveStandalone(Collider& collider) {
  if (collider.object_ && collider.object_->getBroadphaseHandle() != nullptr) {
    dynamics_->removeCollisionObject(collider.object_.get());
  }
}

void PhysicsWorld::FlushBodies() {
  for (Rigidbody* body : bodies_) {
    if (body->partsChanged_) RebuildBody(*body);
  }
}

// Rebuilds the body's shape around its centre of mass, which Bullet takes to be the origin of a
// body. Parts are weighed by volume to find that centre, then added as children relative to it,
// while their inertia is summed for a total mass of 1. The Bullet body leaves the world during the
// change and returns at the end if it was there.
void PhysicsWorld::RebuildBody(Rigidbody& body) {
  const bool inWorld = body.body_->getBroadphaseHandle() != nullptr;
  if (inWorld) dynamics_->removeRigidBody(body.body_.get());
  body.partsChanged_ = false;

  const Transform& own = body.transform();
  const Vector3 origin = own.position();
  const Quaternion toLocal = Quaternion::Inverse(own.rotation());
  struct Part {
    Vector3 position;
    Quaternion rotation;
    float volume;
  };
  std::vector<Part> parts;
  float totalVolume = 0.0f;
  for (Collider* collider : body.parts_) {
    const btTransform pose = ShapePose(*collider, collider->shapeCenter());
    const float volume = collider->Volume(collider->transform().lossyScale());
    parts.push_back({toLocal * (FromBullet(pose.getOrigin()) - origin),
                     toLocal * FromBullet(pose.getRotation()), volume});
    totalVolume += volume;
    // Local poses are kept because they stay the same while the body moves; SyncBody sees a
    // difference just when a part shifted on its own parent.
    collider->syncedPosition_ = collider->transform().localPosition();
    collider->syncedRotation_ = collider->transform().localRotation();
  }
  auto share = [&](const Part& part) {
    // If no part has a volume, all weigh the same, which avoids a division by zero.
    return totalVolume > 0.0f ? part.volume / totalVolume : 1.0f / static_cast<float>(parts.size());
  };
  Vector3 center;
  // Volumes 3 and 1 at x = 0 and x = 4 have shares 0.75 and 0.25, which puts the centre at x = 1.
  for (const Part& part : parts) center += part.position * share(part);

  auto shape = std::make_unique<btCompoundShape>();
  Vector3 inertia;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Part& part = parts[i];
    btCollisionShape* child = body.parts_[i]->shape_.get();
    // Children are added in the order of parts_, because FindNewContacts uses Bullet's child index
    // to look up the collider there.
    shape->addChildShape(MakeTransform(part.position - center, part.rotation), child);
    btVector3 own_inertia(0.0f, 0.0f, 0.0f);
    child->calculateLocalInertia(share(part), own_inertia);
    const Vector3 d = part.position - center;
    // Parallel axis theorem: a share s at offset d adds s times the squared distance from each
    // axis. In the example the offsets are -1 and 3, so y and z each gain 0.75 * 1 + 0.25 * 9 = 3,
    // and x gains nothing.
    inertia += FromBullet(own_inertia) +
               Vector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y) * share(part);
  }
  // Without colliders, a unit cube's.
  const float cube = 1.0f / 6.0f;
  body.unitInertia_ = parts.empty() ? Vector3(cube, cube, cube) : inertia;
  body.centerOfMass_ = center;
  body.shape_ = std::move(shape);
  // A single collider on the body's own object needs no compound around it,
  // which spares Bullet the compound's collision work.
  const bool single = body.parts_.size() == 1 && &body.parts_.front()->gameObject() == &body.gameObject();
  body.body_->setCollisionShape(single ? body.parts_.front()->shape_.get() : body.shape_.get());
  const PhysicMaterial material = body.parts_.empty() ? PhysicMaterial{} : body.parts_.front()->material;
  body.body_->setFriction(material.friction);
  body.body_->setRestitution(material.bounciness);
  // Makes ApplyBodySettings pass on the new inertia even if the mass has not changed.
  body.settingsStale_ = true;

  const btTransform pose = MakeTransform(origin + own.rotation() * center, own.rotation());
  body.body_->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between these two poses, so setting
  // both keeps a rebuild from looking like motion.
  body.body_->setInterpolationWorldTransform(pose);
  if (inWorld) AddBody(body);
}

// Settings come before the insertion, because Bullet picks the collision group by whether the body
// is dynamic at that moment.
void PhysicsWorld::AddBody(Rigidbody& body) {
  ApplyBodySettings(body);
  if (body.body_->getBroadphaseHandle() == nullptr) dynamics_->addRigidBody(body.body_.get());
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  if (body.body_->getBroadphaseHandle() != nullptr) dynamics_->removeRigidBody(body.body_.get());
}

// Brings the Bullet body in line with the public fields, which may be written at any time. Mass
// and kind are passed on when they changed or a rebuild asked for it; gravity and constraints are
// set on every call.
void PhysicsWorld::ApplyBodySettings(Rigidbody& body) {
  btRigidBody& bullet = *body.body_;
  if (body.settingsStale_ || body.mass != body.appliedMass_ || body.isKinematic != body.appliedKinematic_) {
    body.settingsStale_ = false;
    const bool inWorld = bullet.getBroadphaseHandle() != nullptr;
    const bool kindChanged = body.isKinematic != body.appliedKinematic_;
    // The collision group is chosen on insertion, so a switch between kinematic and dynamic needs
    // the body out and in again.
    if (inWorld && kindChanged) dynamics_->removeRigidBody(&bullet);
    float mass = body.mass;
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
      if (body.mass != body.appliedMass_) {
        Debug::LogError("Rigidbody on '" + body.name() + "': mass " + FormatFloat(body.mass) +
                        " is not a positive number; a mass of 1 is used");
      }
      mass = 1.0f;
    }
    // Read before setMassProps, which marks a body of mass 0 as static; writing this copy back
    // drops a mark added there.
    int flags = bullet.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (body.isKinematic) {
      bullet.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
      bullet.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      bullet.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      bullet.setMassProps(mass, ToBullet(body.unitInertia_ * mass));
      bullet.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      // Ends the DISABLE_DEACTIVATION of the kinematic state, so the body can fall asleep again.
      if (kindChanged) bullet.forceActivationState(ACTIVE_TAG);
    }
    bullet.updateInertiaTensor();
    // Stores the mass as written, not the substitute, so a lasting mass of -2 is logged once and
    // not in each step.
    body.appliedMass_ = body.mass;
    body.appliedKinematic_ = body.isKinematic;
    if (inWorld && kindChanged) dynamics_->addRigidBody(&bullet);
  }
  const bool gravity = body.useGravity && !body.isKinematic;
  bullet.setFlags(gravity ? bullet.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                          : bullet.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bullet turns this acceleration into a force with the body's mass, so it must follow
  // setMassProps. The flag above keeps Bullet's world gravity from overriding a body that wants
  // none.
  bullet.setGravity(gravity ? ToBullet(gravity_) : btVector3(0.0f, 0.0f, 0.0f));
  auto freeFactor = [&body](RigidbodyConstraints flag) {
    return HasConstraint(body.constraints, flag) ? 0.0f : 1.0f;
  };
  // A frozen axis gets factor 0: freezing position Y gives (1, 0, 1).
  bullet.setLinearFactor(btVector3(freeFactor(RigidbodyConstraints::FreezePositionX),
                                   freeFactor(RigidbodyConstraints::FreezePositionY),
                                   freeFactor(RigidbodyConstraints::FreezePositionZ)));
  bullet.setAngularFactor(btVector3(freeFactor(RigidbodyConstraints::FreezeRotationX),
                                    freeFactor(RigidbodyConstraints::FreezeRotationY),
                                    freeFactor(RigidbodyConstraints::FreezeRotationZ)));
}

// Turns the gathered force and torque into velocity, applies drag and stores the velocity with
// which the body enters the step. With force 10, mass 2 and a step of 0.02, a speed of 5 becomes
// 5.1, and drag 0.5 then scales it by 0.99 to 5.049. Gravity is left to Bullet.
void PhysicsWorld::IntegrateForcesAndDrag(Rigidbody& body, float deltaTime) {
  btRigidBody& bullet = *body.body_;
  // Taken out before the early return, so forces on a kinematic or sleeping body are dropped
  // instead of piling up.
  const Vector3 force = std::exchange(body.force_, Vector3::zero());
  const Vector3 torque = std::exchange(body.torque_, Vector3::zero());
  if (body.isKinematic || !bullet.isActive()) {
    body.stepVelocity_ = body.isKinematic ? Vector3::zero() : body.velocity();
    return;
  }
  const Vector3 linearFactor = FromBullet(bullet.getLinearFactor());
  const Vector3 angularFactor = FromBullet(bullet.getAngularFactor());
  Vector3 velocity = body.velocity() + Vector3::Scale(force / bullet.getMass() * deltaTime, linearFactor);
  bullet.updateInertiaTensor();
  const Vector3 spin = FromBullet(bullet.getInvInertiaTensorWorld() * ToBullet(torque)) * deltaTime;
  Vector3 angular = body.angularVelocity() + Vector3::Scale(spin, angularFactor);
  // Without the lower bound, drag 100 at a step of 0.02 would give a factor of -1 and reverse the
  // motion.
  velocity *= std::max(0.0f, 1.0f - body.drag * deltaTime);
  angular *= std::max(0.0f, 1.0f - body.angularDrag * deltaTime);
  // The factors above held back just the new share; this also clears velocity that was already
  // there along a frozen axis.
  velocity = Vector3::Scale(velocity, linearFactor);
  angular = Vector3::Scale(angular, angularFactor);
  bullet.setLinearVelocity(ToBullet(velocity));
  bullet.setAngularVelocity(ToBullet(angular));
  body.stepVelocity_ = velocity;
}

// Copies Bullet's result to the transform, undoing the shift to the centre of mass made in
// RebuildBody. Kinematic bodies are skipped, since there the transform leads and Bullet follows.
void PhysicsWorld::WriteBack(Rigidbody& body) {
  if (body.isKinematic) return;
  const btTransform& pose = body.body_->getWorldTransform();
  const Quaternion rotation = FromBullet(pose.getRotation());
  const Vector3 position = FromBullet(pose.getOrigin()) - rotation * body.centerOfMass_;
  Transform& transform = body.transform();
  if (rotation != body.syncedRotation_) transform.set_rotation(rotation);
  if (position != body.syncedPosition_) transform.set_position(position);
  // Read back from the transform instead of kept from Bullet, so rounding on the way through a
  // parent is not taken for an outside write later.
  body.syncedPosition_ = transform.position();
  body.syncedRotation_ = transform.rotation();
}

// Carries outside transform writes over to Bullet. A move of the body itself is a new placement,
// while a part moved relative to its parent changes the centre of mass and needs a rebuild, which
// FlushBodies does later.
void PhysicsWorld::SyncBody(Rigidbody& body) {
  const Transform& transform = body.transform();
  const Vector3 position = transform.position();
  const Quaternion rotation = transform.rotation();
  if (position != body.syncedPosition_ || rotation != body.syncedRotation_)
    body.PlaceBody(position, rotation);
  for (Collider* part : body.parts_) {
    if (&part->gameObject() == &body.gameObject()) continue;
    const Transform& own = part->transform();
    if (own.localPosition() != part->syncedPosition_ || own.localRotation() != part->syncedRotation_) {
      body.partsChanged_ = true;
    }
  }
}

void PhysicsWorld::SyncCollider(Collider& collider) {
  // Parts of a body have no object of their own in the broadphase; SyncBody looks after them.
  if (!collider.object_ || collider.object_->getBroadphaseHandle() == nullptr) return;
  const Transform& transform = collider.transform();
  const Vector3 position = transform.position();
  const Quaternion rotation = transform.rotation();
  if (position == collider.syncedPosition_ && rotation == collider.syncedRotation_) return;
  collider.syncedPosition_ = position;
  collider.syncedRotation_ = rotation;
  collider.object_->setWorldTransform(ShapePose(collider, collider.shapeCenter()));
  dynamics_->updateSingleAabb(collider.object_.get());
}

// Compares the global count of transform writes with two marks. If a step ended at count 120 and
// it is still 120, just the step's own writes are pending; at 121 somebody else wrote too, so
// bodies and standing colliders are compared and Step will refresh the bindings.
void PhysicsWorld::SyncTransforms() {
  if (transformWriteCount == seenTransformWrites_) return;
  // When only the last step wrote, the bodies are where Bullet has them and
  // only the triggers riding on them need to catch up. Anyone else may also
  // have scaled objects or moved them to other parents.
  const bool othersWrote = transformWriteCount != stepWrites_;
  if (othersWrote) bindingsChanged_ = true;
  seenTransformWrites_ = transformWriteCount;
  if (othersWrote) {
    for (Rigidbody* body : bodies_) SyncBody(*body);
  }
  for (Collider* collider : colliders_) {
    if (othersWrote || collider->ridesBody_) SyncCollider(*collider);
  }
  seenTransformWrites_ = transformWriteCount;
}

void PhysicsWorld::AfterFixedUpdate() { Step(static_cast<float>(Clock::kFixedStep)); }

void PhysicsWorld::Step(float deltaTime) {
  // The order matters: synced transforms and new bindings can both flag a body for rebuilding, and
  // FlushBodies must clear that before forces use its mass and inertia.
  SyncTransforms();
  RefreshBindings(bindingsChanged_);
  FlushBodies();
  for (Rigidbody* body : bodies_) {
    ApplyBodySettings(*body);
    IntegrateForcesAndDrag(*body, deltaTime);
  }
  // With 0 substeps Bullet takes one step of exactly deltaTime and does no time keeping of its
  // own.
  dynamics_->stepSimulation(deltaTime, 0, deltaTime);
  // Colliders that follow the bodies (triggers on them) catch up at the next look.
  for (Rigidbody* body : bodies_) WriteBack(*body);
  // Marked before the handlers run, so transforms they write count as outside writes at the next
  // look.
  stepWrites_ = transformWriteCount;
  for (const Contact& contact : FindNewContacts()) Deliver(contact);
}

// Tests the colliders one by one instead of asking Bullet. Poses come from the transforms, so a
// move since the last step already counts, while the shape is the one last built.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float distance, int layerMask) {
  std::vector<RaycastHit> hits;
  const Vector3 direction = ray.direction();
  // The negated comparison also turns away a NaN distance.
  if (!(distance > 0.0f) || direction == Vector3::zero()) return hits;
  for (Collider* collider : colliders_) {
    if (collider->IsDestroyed() || !collider->shape_) continue;
    // Unsigned, so the shift brings in zeros. Mask -5 shifted by layer 2 ends in a 0 bit and hides
    // the collider; shifted by 3 it ends in 1.
    if (((static_cast<unsigned>(layerMask) >> collider->gameObject().layer()) & 1u) == 0) continue;
    const Transform& transform = collider->transform();
    const Vector3 scale = transform.lossyScale();
    const Quaternion rotation = transform.rotation();
    const Quaternion toShape = Quaternion::Inverse(rotation);
    const Vector3 center = transform.position() + rotation * Vector3::Scale(collider->shapeCenter(), scale);
    // The ray is moved and turned into the shape's frame but not scaled, so the distance found
    // there holds in the world as well.
    const auto hit = collider->RaycastShape(toShape * (ray.origin() - center), toShape * direction, distance,
                                            scale, *collider->shape_);
    if (!hit) continue;
    hits.push_back({collider, ray.GetPoint(hit->distance), rotation * hit->normal, hit->distance});
  }
  // Stability keeps hits at equal distance in the order of colliders_, which is the order of
  // joining.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance > b.distance; });
  return hits;
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
  return ignored_.contains(KeyOf(a, b));
}

// Ignoring also ends a contact in progress: the pair leaves touching_, so it is reported afresh if
// it still touches once this is undone, and Bullet drops its overlapping pair.
void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  if (!ignore) {
    if (ignored_.erase(KeyOf(a, b)) == 0) return;
    // Bullet pairs objects when they begin to overlap; this pair may already.
    for (Collider* collider : {&a, &b}) {
      btCollisionObject* object = BulletObjectOf(*collider);
      if (object != nullptr && object->getBroadphaseHandle() != nullptr) {
        // Refreshing one side is enough, as its new proxy is paired again with whatever it
        // overlaps, the other side included.
        dynamics_->refreshBroadphaseProxy(object);
        return;
      }
    }
    return;
  }
  ignored_.insert(KeyOf(a, b));
  touching_.erase(KeyOf(a, b));
  UnpairObjects(a, b);
}

// The body is asked first, since a part may still hold an unused object from a time when it stood
// alone.
btCollisionObject* PhysicsWorld::BulletObjectOf(Collider& collider) {
  return collider.body_ != nullptr ? collider.body_->body_.get() : collider.object_.get();
}

void PhysicsWorld::UnpairObjects(Collider& a, Collider& b) {
  btCollisionObject* first = BulletObjectOf(a);
  btCollisionObject* second = BulletObjectOf(b);
  if (first == nullptr || second == nullptr || first == second) return;
  if (first->getBroadphaseHandle() == nullptr || second->getBroadphaseHandle() == nullptr) return;
  broadphase_->getOverlappingPairCache()->removeOverlappingPair(
      first->getBroadphaseHandle(), second->getBroadphaseHandle(), dispatcher_.get());
}

// Compares each collider of one object with each of the other, so bodies of 3 and 4 parts need up
// to 12 checks. A single ignored or same-body pair rules out the whole pair of objects.
bool PhysicsWorld::MayPair(const btCollisionObject& a, const btCollisionObject& b) const {
  // Bullet asks for every overlapping pair in every step, so nothing is copied.
  auto collidersOf = [](const btCollisionObject& object,
                        Collider* const& single) -> std::span<Collider* const> {
    if (object.getUserIndex() == kColliderObject) return {&single, 1};
    return static_cast<const Rigidbody*>(object.getUserPointer())->parts_;
  };
  // Named variables, because the spans may point at them. For a body the cast value is never used;
  // collidersOf goes by the user index.
  Collider* const singleA = static_cast<Collider*>(a.getUserPointer());
  Collider* const singleB = static_cast<Collider*>(b.getUserPointer());
  const std::span<Collider* const> first = collidersOf(a, singleA);
  const std::span<Collider* const> second = collidersOf(b, singleB);
  for (const Collider* x : first) {
    const Rigidbody* xBody = x->attachedRigidbody();
    for (const Collider* y : second) {
      // A trigger riding on a body never reports that body.
      if (xBody != nullptr && xBody == y->attachedRigidbody()) return false;
      if (IsIgnored(*x, *y)) return false;
    }
  }
  return true;
}

// Collects the pairs that touch now and returns those that did not touch after the previous step.
// A new pair must come within kTouchDistance or receive an impulse. A known pair stays as long as
// Bullet keeps a contact point for it, so a gap that opens to 0.01 for a moment causes no second
// report.
std::vector<PhysicsWorld::Contact> PhysicsWorld::FindNewContacts() {
  auto colliderAt = [](const btCollisionObject& object, int part) -> Collider* {
    if (object.getUserIndex() == kColliderObject) return static_cast<Collider*>(object.getUserPointer());
    const auto& parts = static_cast<const Rigidbody*>(object.getUserPointer())->parts_;
    if (parts.empty()) return nullptr;
    // A body that uses its single part's shape directly has no child index, so an index out of
    // range means the first part.
    return part >= 0 && static_cast<std::size_t>(part) < parts.size() ? parts[static_cast<std::size_t>(part)]
                                                                      : parts.front();
  };
  auto velocityOf = [](const Collider& collider) {
    // A riding trigger has no body_, but it moves with its attached body and reports that
    // velocity.
    const Rigidbody* body = collider.body_ != nullptr ? collider.body_ : collider.attachedRigidbody();
    return body != nullptr && body->world_ != nullptr ? body->stepVelocity_ : Vector3::zero();
  };

  std::set<PairKey> touching;
  std::vector<Contact> began;
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      Collider* a = colliderAt(*manifold.getBody0(), point.m_index0);
      Collider* b = colliderAt(*manifold.getBody1(), point.m_index1);
      if (a == nullptr || b == nullptr || a == b) continue;
      const PairKey key = KeyOf(*a, *b);
      const bool known = touching_.contains(key) || touching.contains(key);
      const bool met = point.getDistance() <= kTouchDistance || point.getAppliedImpulse() > 0.0f;
      if (!known && !met) continue;
      touching.insert(key);
      if (touching_.contains(key)) continue;
      // Two colliders may share several points, possibly with the sides reversed, yet they make
      // one contact.
      auto contact = std::find_if(began.begin(), began.end(), [&](const Contact& c) {
        return (c.a == a && c.b == b) || (c.a == b && c.b == a);
      });
      if (contact == began.end()) {
        began.push_back({a, b, a->isTrigger || b->isTrigger, velocityOf(*a), velocityOf(*b), {}});
        contact = began.end() - 1;
      }
      // Bullet's normal points from its second object towards its first.
      const bool swapped = contact->a != a;
      const Vector3 normal = FromBullet(point.m_normalWorldOnB);
      // For reversed sides the point on Bullet's first object is taken and the normal is flipped,
      // so each point lies on contact.b and its normal leads towards contact.a.
      contact->points.push_back(
          {FromBullet(swapped ? point.getPositionWorldOnA() : point.getPositionWorldOnB()),
           swapped ? normal * -1.0f : normal, point.getDistance()});
    }
  }
  // Pairs without a point in this step fall out here, so their next touch counts as new.
  touching_ = std::move(touching);
  return began;
}

// Tells side a, then side b, each on the collider's object and then on its body's object. If a
// falls at (0,-5,0) onto a static b, a hears relative velocity (0,-5,0) and b hears (0,5,0).
void PhysicsWorld::Deliver(const Contact& contact) {
  // Once a handler has destroyed either side, nobody hears of the pair any more.
  auto tell = [&contact](const Ref<Collider>& self, const Ref<Collider>& other, Vector3 ownVelocity,
                         Vector3 otherVelocity, float normalSign) {
    if (!self || !other) return;
    for (const Ref<GameObject>& receiver : ReceiversOf(*self)) {
      // Asked again for each receiver, because a handler on the previous one may have destroyed
      // any of the three.
      if (!receiver || !self || !other) continue;
      if (contact.trigger) {
        SendToRunning(*receiver, "OnTriggerEnter", [&self, &other](MonoBehaviour& behaviour) {
          if (self && other) behaviour.OnTriggerEnter(*other);
        });
        continue;
      }
      Collision collision;
      collision.relativeVelocity = ownVelocity - otherVelocity;
      collision.collider = other;
      collision.gameObject = &other->gameObject();
      collision.rigidbody = other->attachedRigidbody();
      for (const Contact::Point& point : contact.points) {
        collision.contacts.push_back(
            {point.position, point.normalOnB * normalSign, self, other, point.separation});
      }
      SendToRunning(*receiver, "OnCollisionEnter", [&self, &other, &collision](MonoBehaviour& behaviour) {
        if (self && other) behaviour.OnCollisionEnter(collision);
      });
    }
  };
  tell(contact.a, contact.b, contact.velocityA, contact.velocityB, 1.0f);
  // The stored normals point towards a, so for b they are negated to point towards it.
  tell(contact.b, contact.a, contact.velocityB, contact.velocityA, -1.0f);
}

}  // namespace engine::detail
