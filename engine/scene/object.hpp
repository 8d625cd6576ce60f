#pragma once
// The base of everything the engine hands out by reference: scene objects,
// components and assets. Objects are owned by their scene, their game object
// or the asset store, never by the code that refers to them; code that keeps a
// reference beyond one call holds a Ref.

#include <string>
#include <vector>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/object_table.hpp"

namespace engine {

namespace detail {
class Engine;
}

// The bits of Object::hideFlags: what editing and saving tools may show and
// keep of an object. The engine stores them and acts on none.
namespace HideFlags {
inline constexpr int kNone = 0;
// Left out of the lists of a scene's objects.
inline constexpr int kHidden = 1;
// Its values are not shown.
inline constexpr int kValuesHidden = 2;
// Never written into a saved scene.
inline constexpr int kNotSaved = 4;
// Shown, if at all, as read-only.
inline constexpr int kNotEditable = 8;
// For objects that code makes for itself, such as a component's own material.
inline constexpr int kHiddenAndNotSaved = kHidden | kNotSaved | kNotEditable;
}  // namespace HideFlags

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& name() const { return name_; }
  virtual void set_name(std::string name) { name_ = std::move(name); }

  // HideFlags bits; kNone until set.
  int hideFlags() const { return hideFlags_; }
  void set_hideFlags(int flags) { hideFlags_ = flags; }

  // True from the moment Destroy is called: the object gets no more handlers,
  // messages, rays or contacts, and every Ref to it tests false.
  bool IsDestroyed() const { return destroyed_; }
  detail::ObjectId id() const { return id_; }
  int GetInstanceID() const { return static_cast<int>(id_.index); }

  // Marks the object destroyed at once and frees it at the end of the frame.
  // A game object takes its components and descendants with it. Null or
  // already destroyed: nothing happens.
  static void Destroy(Object* object);
  // Marks and frees at once. Never for the object whose handler is running.
  static void DestroyImmediate(Object* object);
  // Keeps a game object (or a component's object) with its descendants across
  // scene loads; it is detached to the root first, keeping its world pose.
  static void DontDestroyOnLoad(Object* object);

  // A new instance of a prefab (a prefab's root object or one of its
  // components), built with the prefab's values in the current scene, its
  // root placed at the given world pose. The clone's active components are
  // awake when the call returns. Returns the clone's object or component that
  // corresponds to the original; null (with an error logged) for an original
  // that is not part of a prefab.
  template <class T>
  static T* Instantiate(T* original, const Vector3& position, const Quaternion& rotation) {
    return static_cast<T*>(InstantiateObject(original, &position, &rotation));
  }
  template <class T>
  static T* Instantiate(T* original) {
    return static_cast<T*>(InstantiateObject(original, nullptr, nullptr));
  }

  // Every live component or game object of that type whose own object is
  // active, in scene order (the kept-across-loads objects last).
  template <class T>
  static std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    for (Object* object : FindLiveObjects()) {
      if (T* typed = dynamic_cast<T*>(object)) found.push_back(typed);
    }
    return found;
  }

 protected:
  Object();
  explicit Object(std::string name);

  // Destroy's first half: flag this object (and what it takes with it) and
  // stop its activity. Subclasses extend it and call the base.
  virtual void MarkDestroyed();
  // Destroy's second half: the owner deletes the object. False when this kind
  // of object cannot be freed (assets the store keeps for the whole run).
  virtual bool ReleaseFromOwner() { return false; }

 private:
  friend class detail::Engine;
  static Object* InstantiateObject(Object* original, const Vector3* position, const Quaternion* rotation);
  static std::vector<Object*> FindLiveObjects();

  std::string name_;
  int hideFlags_ = HideFlags::kNone;
  detail::ObjectId id_;
  bool destroyed_ = false;
};

}  // namespace engine
