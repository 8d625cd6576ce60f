#pragma once
// The fixed turns a scene adds after an object has been turned to look
// somewhere: pitch, then roll, then yaw, in degrees about the object's own
// axes. An angle of exactly 0 is skipped, so it leaves the rotation untouched.

namespace engine {
class Transform;
}

void ApplyExtraTurns(engine::Transform& transform, float pitch, float roll, float yaw);
