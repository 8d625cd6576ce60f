/*
 * Keeps objects in two lists: one owns every object, the other points to the transforms at the top
 * of each hierarchy without owning them. Traversal starts at those top transforms and follows
 * child links, while moving or freeing a single object finds it in the owning list. An object also
 * records its container, so the moves update that record together with the ownership.
 */
#include "engine/scene/container.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"

namespace engine::detail {

Container::Container(ContainerKind kind) : kind_(kind) {}

// Every object goes at once, so the links between them need no undoing.
Container::~Container() {
  roots_.clear();
  objects_.clear();
}

GameObject& Container::CreateObject(std::string name) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), *this)));
  GameObject& object = *objects_.back();
  roots_.push_back(&object.transform());
  return object;
}

std::vector<GameObject*> DepthFirst(const std::vector<Transform*>& tops) {
  std::vector<GameObject*> order;
  // The stack is filled in reverse so the first top is popped first. With tops A and B, and
  // children C and D under A, the result is A, C, D, B.
  std::vector<Transform*> pending(tops.rbegin(), tops.rend());
  while (!pending.empty()) {
    Transform* node = pending.back();
    pending.pop_back();
    order.push_back(&node->gameObject());
    const auto& children = node->children();
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return order;
}

std::vector<GameObject*> Container::ObjectsInOrder() const { return DepthFirst(roots_); }

void Container::RemoveRoot(Transform& transform) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), &transform), roots_.end());
}

std::unique_ptr<GameObject> Container::Release(GameObject& object) {
  auto found = std::find_if(objects_.begin(), objects_.end(), [&](const auto& owned) { return owned.get() == &object; });
  std::unique_ptr<GameObject> released = std::move(*found);
  objects_.erase(found);
  return released;
}

void Container::MoveSubtree(Transform& top, Container& into) {
  // Without this, a root moved into its own container would shift to the end of the root order.
  if (&into == this) return;
  if (top.parent() == nullptr) {
    RemoveRoot(top);
    into.roots_.push_back(&top);
  }
  std::vector<Transform*> pending{&top};
  while (!pending.empty()) {
    Transform* node = pending.back();
    pending.pop_back();
    GameObject& object = node->gameObject();
    into.objects_.push_back(Release(object));
    object.container_ = &into;
    pending.insert(pending.end(), node->children().begin(), node->children().end());
  }
}

void Container::MoveAllInto(Container& into) {
  for (auto& object : objects_) object->container_ = &into;
  std::move(objects_.begin(), objects_.end(), std::back_inserter(into.objects_));
  into.roots_.insert(into.roots_.end(), roots_.begin(), roots_.end());
  objects_.clear();
  roots_.clear();
}

void Container::Free(GameObject& object) {
  // A copy is walked because each recursive call unlinks a child from the hierarchy while the loop
  // is running.
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) Free(child->gameObject());
  object.transform().Unlink();
  Release(object).reset();
}

}  // namespace engine::detail
