#pragma once
// Position, rotation and scale of a game object, relative to its parent, and
// the hierarchy: the parent and the children in order. World values are
// derived from the chain of parents whenever they are read.

#include <cstdint>
#include <vector>

#include "engine/math/matrix4x4.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/component.hpp"

namespace engine {

namespace detail {
// Grows with every write of any transform's position, rotation, scale or
// parent, so engine parts that mirror poses (physics bodies) can tell cheaply
// whether anything moved since they last looked.
inline std::uint64_t transformWriteCount = 0;
}  // namespace detail

enum class Space { Self, World };

class Transform final : public Component {
 public:
  static void Describe(TypeBuilder<Transform, Component>& type);
  Transform() = default;

  Transform* parent() const { return parent_; }
  // Setting the parent keeps the world position, rotation and (as far as a
  // parent's scale allows) scale. A parent inside this transform's own
  // subtree is refused with an error logged. The child goes last.
  void set_parent(Transform* parent) { SetParent(parent, true); }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(const Vector3& value) {
    localPosition_ = value;
    ++detail::transformWriteCount;
  }
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(const Quaternion& value) {
    localRotation_ = value;
    ++detail::transformWriteCount;
  }
  Vector3 localScale() const { return localScale_; }
  void set_localScale(const Vector3& value) {
    localScale_ = value;
    ++detail::transformWriteCount;
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(const Vector3& degrees) { set_localRotation(Quaternion::Euler(degrees)); }

  Vector3 position() const;
  void set_position(const Vector3& value);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& value);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(const Vector3& degrees) { set_rotation(Quaternion::Euler(degrees)); }
  // The world scale as far as rotation and scale can be kept apart.
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  // Points include position, rotation and scale; directions only rotation.
  Vector3 TransformPoint(const Vector3& point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
  Vector3 InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
  }
  Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
  Vector3 InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
  }

  // Turns the forward axis to the point, with the up axis as close to
  // worldUp as possible. A point at the transform's own position leaves the
  // rotation as it is; a direction parallel to worldUp uses LookRotation's
  // fallback up axis.
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
    LookAt(target.position(), worldUp);
  }
  // Turns by Euler angles in degrees (z, then x, then y) about the object's
  // own axes, or about the world axes.
  void Rotate(const Vector3& eulerAngles, Space relativeTo = Space::Self);
  void Rotate(float x, float y, float z, Space relativeTo = Space::Self) { Rotate(Vector3(x, y, z), relativeTo); }

 private:
  friend class GameObject;
  friend class detail::Container;
  void Unlink();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_ = Vector3::zero();
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
