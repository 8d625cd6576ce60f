#include "scenery/extra_turns.hpp"

#include "engine/scene/transform.hpp"

void ApplyExtraTurns(engine::Transform& transform, float pitch, float roll, float yaw) {
  // A positive pitch tips the nose up, which is a turn about the object's left axis.
  if (pitch != 0.0f) transform.Rotate(-pitch, 0.0f, 0.0f);
  if (roll != 0.0f) transform.Rotate(0.0f, 0.0f, roll);
  if (yaw != 0.0f) transform.Rotate(0.0f, yaw, 0.0f);
}
