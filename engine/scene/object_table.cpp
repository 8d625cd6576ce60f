/*
 * Hands out a slot for each engine object and changes the slot's generation both when it is filled
 * and when it is freed, so an id held from earlier stops matching. The slot freed last is reused
 * first.
 */
#include "engine/scene/object_table.hpp"

namespace engine::detail {

ObjectTable& ObjectTable::Instance() {
  static ObjectTable table;
  return table;
}

ObjectId ObjectTable::Add(Object* object) {
  std::uint32_t index;
  if (freeSlots_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Slot& slot = slots_[index];
  slot.object = object;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  return {index, slot.generation};
}

void ObjectTable::Remove(ObjectId id) {
  if (Find(id) == nullptr) return;
  Slot& slot = slots_[id.index];
  slot.object = nullptr;
  // The first object in a slot has generation 1, its removal makes that 2, and the next object
  // there gets 3.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  freeSlots_.push_back(id.index);
}

std::vector<Object*> ObjectTable::LiveObjects() const {
  std::vector<Object*> objects;
  objects.reserve(liveCount());
  for (const Slot& slot : slots_) {
    if (slot.object != nullptr) objects.push_back(slot.object);
  }
  return objects;
}

}  // namespace engine::detail
