#pragma once
// A fixed ring of pooled marker objects that shows a line in the world. Init
// clones the marker prefab n times under the queue, hidden; each placement
// takes the marker after the current slot (a hidden one while the ring
// fills, afterwards the oldest placement), so a long line keeps only its
// newest markers in view and no object is created per point. Placements
// closer than minSpacing to the previous one are refused, and each placement
// turns the previous marker towards the new one, so the trail points along
// the line.
//
// A ring of 0 (Init with 0 or less, no Init yet, or a prefab that cannot be
// cloned) places and hides nothing.

#include <optional>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"

class ObjectQueue : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<ObjectQueue, engine::MonoBehaviour>& type);

  // A new ring of n hidden markers; the previous ring's markers are destroyed.
  // A negative n is logged and builds a ring of 0.
  void Init(int n);
  // Every marker's renderer shares the material (markers without a renderer are skipped).
  void SetMaterial(engine::Material* material);
  // Places the next marker at the position in the colour, set on the marker's
  // own copy of its material. False, with nothing changed, when the position
  // lies nearer than minSpacing to the last placement, or the ring is empty.
  bool Place(engine::Vector3 position, engine::Color colour);
  // Hides the marker after the current slot (the oldest placement) and makes
  // that slot current.
  void HideOldest();
  void HideAll();
  bool IsFilling() const { return filling; }
  // The marker of the current slot; while no slot is current, that of the
  // last slot; null for a ring of 0.
  engine::GameObject* GetCurrent() const;

  engine::Ref<engine::GameObject> markerPrefab;
  std::vector<engine::Ref<engine::GameObject>> markers;
  double minSpacing = 0.0;
  // A whole number: the slot of the last placed or hidden marker, -1 for none.
  double current = -1.0;
  // Kept across Init and HideAll: spacing is always measured from the last placement made.
  std::optional<engine::Vector3> lastPosition;
  // True while every placement since Init or HideAll took a hidden marker.
  bool filling = true;

 private:
  int RingSize() const { return static_cast<int>(markers.size()); }
  // The slot after the current one.
  int NextSlot() const;
  // The marker of a slot; a negative slot counts from the end, beyond either end is an IndexError.
  engine::GameObject& Marker(int slot) const;
  void DestroyRing();
};
