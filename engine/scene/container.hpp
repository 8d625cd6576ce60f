#pragma once
// The owner of game objects: the current scene, the objects kept across
// scene loads, a prefab's template, or a file being built. Only the first two
// are live: their objects run handlers.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::detail {

enum class ContainerKind { Scene, Persistent, Template, Building };

// The objects under the given transforms: each top in order, its subtree
// depth first, a parent before its children in child order.
std::vector<GameObject*> DepthFirst(const std::vector<Transform*>& tops);

class Container {
 public:
  explicit Container(ContainerKind kind);
  // Frees every object without running handlers.
  ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  ContainerKind kind() const { return kind_; }
  bool live() const { return kind_ == ContainerKind::Scene || kind_ == ContainerKind::Persistent; }

  // A new root object.
  GameObject& CreateObject(std::string name);
  const std::vector<Transform*>& roots() const { return roots_; }
  // Every object, roots in order, each subtree depth first.
  std::vector<GameObject*> ObjectsInOrder() const;
  bool empty() const { return objects_.empty(); }

  // Moves an object and its descendants into another container; a root
  // there goes last.
  void MoveSubtree(Transform& top, Container& into);
  // Moves every object, keeping root order.
  void MoveAllInto(Container& into);
  // Frees one object (its children must already be gone or moved).
  void Free(GameObject& object);

 private:
  friend class engine::Transform;
  void AddRoot(Transform& transform) { roots_.push_back(&transform); }
  void RemoveRoot(Transform& transform);
  std::unique_ptr<GameObject> Release(GameObject& object);

  ContainerKind kind_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
};

}  // namespace engine::detail
