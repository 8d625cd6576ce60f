/*
 * Shows a trail with a fixed set of cloned markers used in rotation. Init builds the ring, and
 * Place and HideOldest both step to the slot after current, so the two can be mixed and still go
 * round in order. The filling flag tells callers when a placement has begun to reuse visible
 * markers. Methods that step through the ring return early when it is empty, because NextSlot
 * divides by the ring size.
 */
#include "race/object_queue.hpp"

#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"
#include "game/checked_convert.hpp"

using engine::GameObject;
using engine::Quaternion;
using engine::Renderer;
using engine::Vector3;

void ObjectQueue::Describe(engine::TypeBuilder<ObjectQueue, engine::MonoBehaviour>& type) {
  type.Name("ObjectQueue")
      .Field("markerPrefab", &ObjectQueue::markerPrefab)
      .Field("minSpacing", &ObjectQueue::minSpacing);
}

void ObjectQueue::Init(int n) {
  if (n < 0) {
    engine::Debug::LogError("ObjectQueue on '" + name() + "': a ring of " + std::to_string(n) +
                            " markers cannot be built, so it has none");
    n = 0;
  }
  // Nothing uses an old ring again; keeping it would add markers with every race.
  DestroyRing();
  filling = true;
  // With current at -1 the next slot is 0, so a new ring fills from its first marker.
  current = -1.0;
  if (n == 0) return;
  GameObject* prefab = markerPrefab.get();
  if (prefab == nullptr) {
    engine::Debug::LogError("ObjectQueue on '" + name() + "': no marker prefab, so the ring has no markers");
    return;
  }
  for (int i = 0; i < n; ++i) {
    GameObject* marker = engine::Object::Instantiate(prefab, Vector3::zero(), Quaternion::identity());
    if (marker == nullptr) {
      // The engine has logged why the prefab cannot be cloned; a part-built ring would fail later instead.
      DestroyRing();
      return;
    }
    marker->transform().set_parent(&transform());
    marker->set_active(false);
    markers.emplace_back(marker);
  }
  // Markers are clones of one prefab, so checking the first is enough.
  if (Marker(0).GetComponent<Renderer>() == nullptr) {
    engine::Debug::LogError("ObjectQueue on '" + name() +
                            "': the marker prefab has no renderer, so markers are placed without colour");
  }
}

void ObjectQueue::SetMaterial(engine::Material* material) {
  for (const auto& marker : markers) {
    if (GameObject* object = marker.get()) {
      if (auto* renderer = object->GetComponent<Renderer>()) renderer->set_material(material);
    }
  }
}

bool ObjectQueue::Place(Vector3 position, engine::Color colour) {
  if (markers.empty()) return false;
  if (lastPosition && double{Vector3::Distance(*lastPosition, position)} < minSpacing) return false;
  const int n = RingSize();
  const int slot = NextSlot();
  GameObject& marker = Marker(slot);
  // Adding n - 1 steps back one slot without going negative: in a ring of 4, slot 0 gives 3.
  GameObject& previous = Marker((slot + n - 1) % n);

  marker.transform().set_position(position);
  // Must be read before the marker is activated below: a marker still visible here means the ring
  // has gone round and its oldest placement is being moved.
  if (marker.active()) filling = false;
  marker.set_active(true);
  // The very first placement has no direction to take and keeps its rotation. Later ones copy the
  // rotation of the previous marker, which the next placement then corrects for this one.
  if (lastPosition) {
    previous.transform().LookAt(position);
    marker.transform().set_rotation(previous.transform().rotation());
  }
  if (auto* renderer = marker.GetComponent<Renderer>()) renderer->material()->set_color(colour);
  current = slot;
  lastPosition = position;
  return true;
}

void ObjectQueue::HideOldest() {
  if (markers.empty()) return;
  const int slot = NextSlot();
  Marker(slot).set_active(false);
  // Moving current on makes repeated calls hide successive markers instead of the same one.
  current = slot;
}

void ObjectQueue::HideAll() {
  for (const auto& marker : markers) {
    if (GameObject* object = marker.get()) object->set_active(false);
  }
  filling = true;
  current = -1.0;
}

GameObject* ObjectQueue::GetCurrent() const {
  if (markers.empty()) return nullptr;
  return &Marker(CheckedConvert::TruncateToInt(current));
}

int ObjectQueue::NextSlot() const {
  // In a ring of 4, current 3 gives fmod(4, 4) = 0 and current -1 gives 0.
  return CheckedConvert::TruncateToInt(std::fmod(current + 1.0, static_cast<double>(RingSize())));
}

GameObject& ObjectQueue::Marker(int slot) const {
  const int n = RingSize();
  // GetCurrent relies on this while current is -1: in a ring of 4 it gets slot 3.
  const int position = slot < 0 ? slot + n : slot;
  if (position < 0 || position >= n) {
    throw engine::IndexError("marker slot " + std::to_string(slot) + " is outside the ring of " +
                             std::to_string(n));
  }
  return *markers[static_cast<std::size_t>(position)];
}

void ObjectQueue::DestroyRing() {
  for (const auto& marker : markers) engine::Object::Destroy(marker.get());
  markers.clear();
}
