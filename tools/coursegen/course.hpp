#pragma once
// One course as its description file gives it (assets/courses/<Key>.json): its level's entry in the level
// table, the line it is built round, the road, gates, walls, barrels and its look. Every position is in
// reference-screen pixels with the origin at the bottom left and y up, the convention of the drawn lines;
// the pictures turn it over.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/coursegen/line_spec.hpp"

namespace coursegen {

struct Colour {
  int red;
  int green;
  int blue;
};

// Which side of the road, seen in the driving direction. The outer side is the one a corner throws a car
// towards (the right in a left-hand corner); on a straight it is the outer side of the nearest bend.
enum class Side { kLeft, kRight, kOuter, kInner };

// A wall along one side of the road, over a stretch of the lap given as shares of its length from the
// start.
struct Wall {
  double from;
  double to;
  Side side;
};

struct Barrel {
  double at;
  Side side;
};

struct Look {
  Colour ground;
  Colour groundSpeckle;
  Colour road;
  Colour kerb;
  Colour wall;
  // What stands beside the road: "trees", "rocks", "houses", "dunes", "ice", "lamps", "reeds", "crates".
  std::string scenery;
  Colour sceneryColour;
  int sceneryCount;
};

struct Course {
  std::string key;
  std::string title;
  // Marks the last level of groups 2 and 4; the game reads nothing from it.
  bool flagged = false;
  // Every racer on its own start point, colliding with the others.
  bool separateStarts = false;
  // The built-in line; its laps are the level's.
  LineSpec line;
  // The tutorial's demo line, on the first course only.
  std::optional<LineSpec> demo;
  double roadWidth;
  int gates;
  std::vector<Wall> walls;
  std::vector<Barrel> barrels;
  Look look;
};

// Throws std::runtime_error naming the file and what is wrong in it.
Course ReadCourse(const std::filesystem::path& file);

}  // namespace coursegen
