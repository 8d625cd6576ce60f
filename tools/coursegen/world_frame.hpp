#pragma once
// How the reference screen lies in a level's world: the race screen prefab's two corner objects span it, so
// the prefab is the one place that sets the world's scale. The car's speeds and grip are in world units,
// so the scale is how tight a course's corners are for the car: the more pixels a world unit spans, the
// tighter the same corner and the further a car carries in it.

#include <filesystem>

#include "tools/coursegen/geometry.hpp"

namespace coursegen {

struct WorldFrame {
  // Reference-screen pixels per world unit.
  double unit;
  // Half the screen's width and height in world units; the screen's centre is the world's origin.
  double halfWidth;
  double halfHeight;

  // The ground point under a reference-screen pixel (x right, y up), in world x and z.
  double WorldX(double x) const { return x / unit - halfWidth; }
  double WorldZ(double y) const { return y / unit - halfHeight; }
};

// Reads the corners of ROOT/assets/prefabs/race_screen.json. Throws std::runtime_error when the prefab
// cannot be read, the corners do not span a screen of the reference's shape around the origin, or the
// camera does not show exactly that screen.
WorldFrame ReadWorldFrame(const std::filesystem::path& root);

}  // namespace coursegen
