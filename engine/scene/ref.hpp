#pragma once
// Ref<T>: a generational handle to an engine object. It tests false once its
// target is destroyed (the engine's null test), so fields, delayed calls,
// coroutines, statics and web requests can hold it safely across frames and
// scene loads. Dereferencing a dead Ref raises NullReferenceError, which the
// engine contains to the handler that did it.

#include <compare>
#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/core/errors.hpp"
#include "engine/scene/object.hpp"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object != nullptr ? static_cast<const Object*>(object)->id() : detail::ObjectId{}) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    Object* object = detail::ObjectTable::Instance().Find(id_);
    if (object == nullptr || object->IsDestroyed()) return nullptr;
    return static_cast<T*>(object);
  }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* object = get();
    if (object == nullptr) throw NullReferenceError("the object of this reference does not exist");
    return *object;
  }
  explicit operator bool() const { return get() != nullptr; }

  // The engine's equality: two references to one live object are equal, and
  // a reference to a destroyed object equals none.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Address()) == static_cast<const void*>(other.Address());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* object) const { return get() == object; }

 private:
  template <class U>
  friend class Ref;
  const Object* Address() const {
    T* object = get();
    return object != nullptr ? static_cast<const Object*>(object) : nullptr;
  }

  detail::ObjectId id_;
};

}  // namespace engine
