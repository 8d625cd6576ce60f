/*
 * Builds a Course from its JSON description in one pass: ReadCourse takes the top-level keys and
 * hands the nested pairs, colours, lines and sides to small readers. A required key is read with
 * at(), which throws when it is missing, while an optional one goes through value() or contains()
 * and falls back to a default or an empty list. The built-in line and the demo share one reader,
 * so both take the same keys.
 */
#include "tools/coursegen/course.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/coursegen/json_file.hpp"

namespace coursegen {
namespace {

using nlohmann::json;

Vec ReadVec(const json& value) { return {value.at(0).get<double>(), value.at(1).get<double>()}; }

Colour ReadColour(const json& value) {
  return {value.at(0).get<int>(), value.at(1).get<int>(), value.at(2).get<int>()};
}

LineSpec ReadLine(const json& line) {
  LineSpec spec{};
  spec.laps = line.at("laps").get<int>();
  spec.points = line.at("points").get<int>();
  spec.first = ReadVec(line.at("first"));
  spec.last = ReadVec(line.at("last"));
  // A list shorter than two numbers throws here; entries after the second are ignored.
  spec.xRange = line.at("x").get<std::array<int, 2>>();
  spec.yRange = line.at("y").get<std::array<int, 2>>();
  spec.lowestSpeed = line.at("lowestSpeed").get<int>();
  if (line.contains("cornerSpeed")) spec.cornerSpeed = line.at("cornerSpeed").get<int>();
  for (const json& group : line.value("fixed", json::array())) {
    FixedRows rows{group.at("from").get<int>(), {}};
    for (const json& row : group.at("rows"))
      rows.rows.push_back({row.at(0).get<int>(), row.at(1).get<int>(), row.at(2).get<int>()});
    spec.fixed.push_back(std::move(rows));
  }
  for (const json& control : line.at("centre")) spec.controls.push_back(ReadVec(control));
  return spec;
}

// The match is exact, so "Left" with a capital throws as an unknown word does.
Side ReadSide(const json& value) {
  const std::string side = value.get<std::string>();
  if (side == "left") return Side::kLeft;
  if (side == "right") return Side::kRight;
  if (side == "outer") return Side::kOuter;
  if (side == "inner") return Side::kInner;
  throw std::runtime_error("a side is \"left\", \"right\", \"outer\" or \"inner\", not \"" + side + "\"");
}

}  // namespace

Course ReadCourse(const std::filesystem::path& file) {
  return ReadJsonFile(file, [](const json& description) {
    Course course{};
    course.key = description.at("key").get<std::string>();
    course.title = description.at("title").get<std::string>();
    // The field is its own fallback, which keeps the default in the struct alone.
    course.flagged = description.value("flagged", course.flagged);
    course.separateStarts = description.value("separateStarts", course.separateStarts);
    course.line = ReadLine(description.at("line"));
    // A demo written as null still counts as present, and ReadLine then throws on it; to have
    // none, leave the key out.
    if (description.contains("demo")) course.demo = ReadLine(description.at("demo"));
    course.roadWidth = description.at("roadWidth").get<double>();
    course.gates = description.at("gates").get<int>();
    for (const json& wall : description.value("walls", json::array())) {
      course.walls.push_back({wall.at(0).get<double>(), wall.at(1).get<double>(), ReadSide(wall.at(2))});
    }
    for (const json& barrel : description.value("barrels", json::array())) {
      course.barrels.push_back({barrel.at(0).get<double>(), ReadSide(barrel.at(1))});
    }
    const json& look = description.at("look");
    // Filled by position, so this order must stay that of Look's fields: two colours swapped would
    // still compile.
    course.look = {ReadColour(look.at("ground")),        ReadColour(look.at("groundSpeckle")),
                   ReadColour(look.at("road")),          ReadColour(look.at("kerb")),
                   ReadColour(look.at("wall")),          look.at("scenery").get<std::string>(),
                   ReadColour(look.at("sceneryColour")), look.at("sceneryCount").get<int>()};
    return course;
  });
}

}  // namespace coursegen
