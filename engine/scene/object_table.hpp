#pragma once
// The table behind every Ref: a slot per live engine object, with a
// generation that changes when the slot is reused, so an old handle never
// reaches a new object.

#include <cstdint>
#include <vector>

namespace engine {
class Object;

namespace detail {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never a live generation: the null id
  friend bool operator==(ObjectId, ObjectId) = default;
};

class ObjectTable {
 public:
  static ObjectTable& Instance();

  ObjectId Add(Object* object);
  void Remove(ObjectId id);
  // The object in the slot, or null when the slot was freed or reused.
  Object* Find(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  std::size_t liveCount() const { return slots_.size() - freeSlots_.size(); }
  // Every object in the table, in slot order: not creation order, since a
  // freed slot is reused by the next object made.
  std::vector<Object*> LiveObjects() const;

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
};

}  // namespace detail
}  // namespace engine
