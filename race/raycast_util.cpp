#include "race/raycast_util.hpp"

#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"

using engine::Physics;
using engine::RaycastHit;

void RaycastUtil::RaycastSendMessage(const engine::Ray& ray, float length, std::string_view message,
                                     int layerMask) {
  const int mask = layerMask == Physics::kAllLayers ? Physics::kDefaultRaycastLayers : layerMask;
  // The hits are a snapshot; each one holds its collider by handle, so a receiver that destroys a later hit
  // object only empties that handle.
  const std::vector<RaycastHit> hits = Physics::RaycastAll(ray, length, mask);
  for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
    engine::Collider* collider = hit->collider.get();
    if (collider == nullptr) continue;
    collider->gameObject().SendMessage(message, hit->point, engine::SendMessageOptions::DontRequireReceiver);
  }
}
