#include "tools/coursegen/course_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "race/player_resources.hpp"
#include "tools/coursegen/seeded_random.hpp"

namespace coursegen {
namespace {

constexpr double kFirstGateAhead = 25.0;
// A racer finishes once it has reached its line's third point from the end, which it reaches from as far as
// its reach distance; so the last gate stands that far and this much more before the line's last point,
// where every racer's car crosses it.
constexpr double kLastGateMargin = 48.0;
// Stretches of road this far apart along the lap must not touch.
constexpr double kRoadSeparation = 8.0;
constexpr double kGateOverhang = 6.0;
constexpr double kGateShiftStep = 4.0;
constexpr int kGateShifts = 12;
constexpr double kSharedStartBehind = 8.0;
constexpr double kSecondStartBehind = 30.0;
constexpr double kWallGap = 6.0;
constexpr double kWallPieceLength = 12.0;
constexpr double kLongestWallPiece = 96.0;
constexpr double kWallStraightness = 0.75;
constexpr double kBarrelGap = 9.0;
constexpr double kSceneryClearance = 12.0;
// Reference pixels between a scenery item's reach and what it keeps clear of.
constexpr double kSceneryGap = 2.0;

std::uint32_t Seed(const std::string& key) {
  std::uint32_t seed = 2166136261u;
  for (char c : key) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
  return seed;
}

Placed PlaceAt(const ClosedCurve& curve, double s) { return {curve.At(s), curve.Direction(s)}; }

// A gate whose ends lie clear of every other stretch of road, so that no other part of a line crosses it.
bool GateIsClear(const ClosedCurve& curve, double s, double width, double roadWidth) {
  const Placed place = PlaceAt(curve, s);
  const Vec across = place.direction.Left() * (width / 2);
  for (Vec end : {place.at + across, place.at - across}) {
    if (curve.DistanceAwayFrom(end, s, width + roadWidth) < roadWidth / 2 + 2) return false;
  }
  return true;
}

std::vector<Gate> LayGates(const Course& course, const WorldFrame& frame, const MadeLine& line) {
  const ClosedCurve& curve = line.curve;
  const double length = curve.Length();
  const double end =
      line.start + length - ForwardDistance(curve.Nearest(course.line.last), line.start, length);
  const double first = line.start + kFirstGateAhead;
  const double last = end - (PlayerResources::reachDistance * frame.unit + kLastGateMargin);
  const double width = course.roadWidth + 2 * kGateOverhang;
  std::vector<Gate> gates;
  for (int g = 0; g < course.gates; ++g) {
    const double planned = first + (last - first) * g / (course.gates - 1);
    // The first and last gates keep their places; the others may move along the road.
    const int shifts = g == 0 || g == course.gates - 1 ? 0 : kGateShifts;
    bool placed = false;
    for (int shift = 0; shift <= 2 * shifts && !placed; ++shift) {
      const double s = planned + kGateShiftStep * ((shift + 1) / 2) * (shift % 2 == 0 ? 1 : -1);
      if (!GateIsClear(curve, s, width, course.roadWidth)) continue;
      gates.push_back({PlaceAt(curve, s), width});
      placed = true;
    }
    if (!placed)
      throw std::runtime_error(course.key + ": gate " + std::to_string(g + 1) +
                               " crosses another stretch of road");
  }
  return gates;
}

// +1 for the left of the driving direction, -1 for the right.
double SideSign(const ClosedCurve& curve, double s, Side side) {
  constexpr double kBendReach = 60.0;
  switch (side) {
    case Side::kLeft:
      return 1;
    case Side::kRight:
      return -1;
    case Side::kOuter:
      return curve.Turn(s, kBendReach) > 0 ? -1 : 1;
    case Side::kInner:
      return curve.Turn(s, kBendReach) > 0 ? 1 : -1;
  }
  return 1;
}

bool ClearOfRoad(const ClosedCurve& curve, Vec p, double clearance) {
  return curve.DistanceTo(p) >= clearance;
}

bool OnScreen(Vec p, double margin) {
  return p.x >= margin && p.x <= kScreenWidth - margin && p.y >= margin && p.y <= kScreenHeight - margin;
}

// Joins pieces that meet end to end into longer straight pieces wherever the wall bends by less than
// kWallStraightness, so that a straight wall is a few colliders rather than many.
std::vector<WallPiece> JoinPieces(const std::vector<WallPiece>& pieces) {
  std::vector<WallPiece> joined;
  std::vector<Vec> run;
  auto straight = [&run](Vec from, Vec to) {
    if (Distance(from, to) > kLongestWallPiece) return false;
    return std::all_of(run.begin(), run.end(),
                       [&](Vec p) { return SegmentDistance(p, from, to) <= kWallStraightness; });
  };
  for (const WallPiece& piece : pieces) {
    if (!joined.empty() && Distance(joined.back().to, piece.from) < 1e-6 &&
        straight(joined.back().from, piece.to)) {
      run.push_back(piece.from);
      joined.back().to = piece.to;
      continue;
    }
    joined.push_back(piece);
    run.clear();
  }
  return joined;
}

std::vector<WallPiece> LayWalls(const Course& course, const MadeLine& line) {
  const ClosedCurve& curve = line.curve;
  const double length = curve.Length();
  const double offset = course.roadWidth / 2 + kWallGap;
  std::vector<WallPiece> pieces;
  for (const Wall& wall : course.walls) {
    const double from = line.start + wall.from * length;
    const double to = line.start + wall.to * length;
    for (double s = from; s + kWallPieceLength <= to + 1e-9; s += kWallPieceLength) {
      const double sign = SideSign(curve, s + kWallPieceLength / 2, wall.side);
      const Vec a = curve.At(s) + curve.Direction(s).Left() * (sign * offset);
      const Vec b =
          curve.At(s + kWallPieceLength) + curve.Direction(s + kWallPieceLength).Left() * (sign * offset);
      // On the inside of a tight corner the offset folds back over the road: no wall there.
      const double clearance = course.roadWidth / 2 + kWallThickness;
      if (ClearOfRoad(curve, a, clearance) && ClearOfRoad(curve, b, clearance) &&
          ClearOfRoad(curve, (a + b) * 0.5, clearance) && OnScreen(a, 0) && OnScreen(b, 0)) {
        pieces.push_back({a, b});
      }
    }
  }
  return JoinPieces(pieces);
}

std::vector<Vec> LayBarrels(const Course& course, const MadeLine& line) {
  const ClosedCurve& curve = line.curve;
  std::vector<Vec> barrels;
  for (const Barrel& barrel : course.barrels) {
    const double s = line.start + barrel.at * curve.Length();
    const Vec at = curve.At(s) + curve.Direction(s).Left() *
                                     (SideSign(curve, s, barrel.side) * (course.roadWidth / 2 + kBarrelGap));
    if (ClearOfRoad(curve, at, course.roadWidth / 2 + kBarrelRadius + 2) && OnScreen(at, kBarrelRadius)) {
      barrels.push_back(at);
    }
  }
  return barrels;
}

}  // namespace

void LayScenery(const Course& course, CourseLayout& layout, const ClosedCurve& curve,
                const std::vector<Box>& keepClear) {
  SeededRandom random(Seed(course.key));
  std::vector<SceneryItem> items;
  for (int attempt = 0;
       attempt < course.look.sceneryCount * 40 && static_cast<int>(items.size()) < course.look.sceneryCount;
       ++attempt) {
    const SceneryItem item{
        {random.Next() * kScreenWidth, random.Next() * kScreenHeight}, 6 + random.Next() * 10, random.Next()};
    bool clear = ClearOfRoad(curve, item.at, course.roadWidth / 2 + kSceneryClearance + item.size);
    for (Vec barrel : layout.barrels) clear = clear && Distance(barrel, item.at) > item.size + 8;
    for (const Box& box : keepClear) clear = clear && BoxDistance(item.at, box) > item.size + kSceneryGap;
    for (const SceneryItem& other : items)
      clear = clear && Distance(other.at, item.at) > other.size + item.size;
    if (clear) items.push_back(item);
  }
  layout.scenery = std::move(items);
}

namespace {

// Two stretches of road, twice the road's width apart along the lap or more, keep kRoadSeparation of
// ground between them.
void CheckRoadKeepsApart(const Course& course, const ClosedCurve& curve) {
  Vec where;
  if (curve.Separation(2 * course.roadWidth, where) < course.roadWidth + kRoadSeparation) {
    throw std::runtime_error(course.key + ": the road runs into itself near (" +
                             std::to_string(std::lround(where.x)) + ", " +
                             std::to_string(std::lround(where.y)) + ")");
  }
}

}  // namespace

CourseLayout LayOut(const Course& course, const WorldFrame& frame, const MadeLine& line) {
  CheckRoadKeepsApart(course, line.curve);
  CourseLayout layout;
  layout.roadWidth = course.roadWidth;
  layout.startLine = PlaceAt(line.curve, line.start);
  layout.gates = LayGates(course, frame, line);
  layout.starts = {PlaceAt(line.curve, line.start - kSecondStartBehind),
                   PlaceAt(line.curve, line.start - kSharedStartBehind)};
  layout.walls = LayWalls(course, line);
  layout.barrels = LayBarrels(course, line);
  return layout;
}

}  // namespace coursegen
