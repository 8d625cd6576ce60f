/*
 * Keeps each object's local pose and its place in the hierarchy, and works out world values by
 * recursing up the parent chain, so a read costs more the deeper the object sits. World setters go
 * the other way: they convert the value into the parent's space and store only the local result.
 * Reparenting ties both together, reading world values under the old parent and writing them back
 * under the new one. Pose writes and unlinking advance a shared counter.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>

#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/scene/container.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void Transform::Describe(TypeBuilder<Transform, Component>& type) { type.Name("Transform"); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf already answers true for the node itself. Accepting such a parent would close a
  // loop, and the upward walks would never end.
  if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
    Debug::LogError("SetParent: '" + name() + "' cannot become a child of its own descendant '" +
                    parent->name() + "'");
    return;
  }
  detail::Container& ownContainer = gameObject().container();
  if (parent != nullptr && parent->gameObject().container().live() != ownContainer.live()) {
    Debug::LogError("SetParent: '" + name() + "' and '" + parent->name() + "' are not in the same world");
    return;
  }
  // Read before Unlink clears parent_, since these getters depend on the old chain.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  Unlink();
  // The transform first becomes a root of its own container, which is also its final state when
  // parent is null. With a parent, the root entry is removed again below, so a node is never both
  // a root and a child.
  ownContainer.AddRoot(*this);
  if (parent != nullptr) {
    // A parent owned elsewhere (kept across loads, say) takes the subtree over.
    detail::Container& parentContainer = parent->gameObject().container();
    if (&parentContainer != &ownContainer) ownContainer.MoveSubtree(*this, parentContainer);
    parentContainer.RemoveRoot(*this);
    parent_ = parent;
    parent->children_.push_back(this);
  }

  // Without this step the local values stay as they were, so the object jumps along with its new
  // parent. With it, a world x of 14 under an unrotated, unscaled parent at x 10 becomes local 4.
  if (worldPositionStays) {
    set_position(worldPosition);
    set_rotation(worldRotation);
    const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3::one();
    // World scale 6 under an inherited 2 gives local 3. An inherited 0 cannot be divided out, so
    // the world value itself becomes the local one.
    auto keep = [](float world, float inherited) { return inherited != 0.0f ? world / inherited : world; };
    localScale_ = Vector3(keep(worldScale.x, parentScale.x), keep(worldScale.y, parentScale.y),
                          keep(worldScale.z, parentScale.z));
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    throw IndexError("child " + std::to_string(index) + " of '" + name() + "' does not exist");
  }
  return children_[static_cast<std::size_t>(index)];
}

// A transform counts as a child of itself, because the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* node = this; node != nullptr; node = node->parent_) {
    if (node == &ancestor) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* node = this;
  while (node->parent_ != nullptr) node = node->parent_;
  return *node;
}

Vector3 Transform::position() const {
  return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::set_position(const Vector3& value) {
  localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(value) : value;
  ++detail::transformWriteCount;
}

Quaternion Transform::rotation() const {
  return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::set_rotation(const Quaternion& value) {
  // Undoes the parent's turn first: world 120 degrees about y under a parent turned 90 about y
  // stores 30.
  localRotation_ = parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * value : value;
  ++detail::transformWriteCount;
}

Vector3 Transform::lossyScale() const {
  if (parent_ == nullptr) return localScale_;
  // Multiplies axis by axis and ignores rotation in between.
  return Vector3::Scale(parent_->lossyScale(), localScale_);
}

Matrix4x4 Transform::localToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 direction = worldPosition - position();
  // A zero direction has no heading to turn to.
  if (direction.sqrMagnitude() == 0.0f) return;
  set_rotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerAngles);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    set_localRotation(localRotation_ * turn);
  } else {
    set_rotation(turn * rotation());
  }
}

// Leaves the transform in neither a child list nor the root list, so the caller must place it
// again. The remaining siblings keep their order.
void Transform::Unlink() {
  ++detail::transformWriteCount;
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
  } else {
    gameObject().container().RemoveRoot(*this);
  }
}

}  // namespace engine
