/*
 * Records where a racer's car stands as the race runs, then measures that path against the gates
 * and the surface map. RaceTrace fills the list of steps frame by frame; the free functions work
 * on the finished list and keep no state. Gates become line segments on the ground, and one
 * crossing test, made in x and z without height, serves both StepsCrossing and MissedGates.
 */
#include "tests/race/race_trace.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "engine/core/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/scene/game_object.hpp"
#include "race/car.hpp"
#include "race/check_point.hpp"
#include "race/ground_map.hpp"
#include "race/lap_tracker.hpp"
#include "tests/race/course_stroke.hpp"
#include "tests/race/level_scene.hpp"

using engine::Vector3;

namespace race_test {
namespace {

double FixedTime() { return engine::detail::Clock::Instance().fixedTime(); }

// Twice the signed area of the gate's segment and the point, in the ground's
// x and z: its sign tells the side of the gate's line the point is on.
double Side(const GateSegment& gate, Vector3 p) {
  // For a gate from (0, 0) to (2, 0), a point at z = 1 gives 2 and one at z = -1 gives -2. The
  // floats are widened before the subtraction, so that small differences keep their sign.
  return (double{gate.to.x} - gate.from.x) * (double{p.z} - gate.from.z) -
         (double{gate.to.z} - gate.from.z) * (double{p.x} - gate.from.x);
}

// Where the step from a to b crosses the gate, as a share of the step; none
// when it does not. A point on the gate's line counts to one side, so a car
// that stops on the line crosses it once.
std::optional<double> Crossing(const GateSegment& gate, Vector3 a, Vector3 b) {
  const double sa = Side(gate, a);
  const double sb = Side(gate, b);
  if ((sa < 0.0) == (sb < 0.0)) return std::nullopt;
  // The two signs differ here, so the divisor cannot be zero and s lies between 0 and 1. With sa =
  // 2 and sb = -6, the step meets the line a quarter of the way along.
  const double s = sa / (sa - sb);
  const double qx = a.x + s * (double{b.x} - a.x);
  const double qz = a.z + s * (double{b.z} - a.z);
  const double gx = double{gate.to.x} - gate.from.x;
  const double gz = double{gate.to.z} - gate.from.z;
  const double length2 = gx * gx + gz * gz;
  if (length2 == 0.0) return std::nullopt;
  // The sides only prove that the step crosses the endless line. This projects the meeting point
  // onto the gate, 0 at from and 1 at to, and anything outside that range went past the gate's
  // end.
  const double along = ((qx - gate.from.x) * gx + (qz - gate.from.z) * gz) / length2;
  if (along < 0.0 || along > 1.0) return std::nullopt;
  return s;
}

struct GateCrossing {
  int gate = 0;
  Vector3 at;
  int point = 0;
};

// Every crossing of any gate, in the order the path makes them.
std::vector<GateCrossing> Crossings(const std::vector<RaceStep>& steps,
                                    const std::vector<GateSegment>& gates) {
  std::vector<GateCrossing> found;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    const Vector3 a = steps[i - 1].position;
    const Vector3 b = steps[i].position;
    // A long step can cross several gates. Sorting by share of the step restores the order of
    // travel, and equal shares fall back to the gate index.
    std::vector<std::pair<double, int>> inStep;
    for (std::size_t g = 0; g < gates.size(); ++g) {
      if (const std::optional<double> s = Crossing(gates[g], a, b)) {
        inStep.emplace_back(*s, static_cast<int>(g));
      }
    }
    std::sort(inStep.begin(), inStep.end());
    for (const auto& [s, gate] : inStep) {
      found.push_back({gate, Vector3::Lerp(a, b, static_cast<float>(s)), steps[i].point});
    }
  }
  return found;
}

// A pass counts gates through all laps from 0. With three gates, pass 4 is lap 2 and the gate at
// index 1. The gate list must not be empty; MissedGates returns early in that case.
std::string PassText(const std::vector<GateSegment>& gates, int pass) {
  const int count = static_cast<int>(gates.size());
  return "lap " + std::to_string(pass / count + 1) + ", " +
         gates[static_cast<std::size_t>(pass % count)].name;
}

}  // namespace

RaceTrace::RaceTrace(PlayerResources& racer) : racer_(racer), lastFixedTime_(FixedTime()) {}

// The clock reading is stored even while the racer is not racing. The first racing frame is
// recorded whether or not the clock moved, which gives the starting place; after that a frame
// without a fixed step adds nothing, and any other frame adds one entry.
void RaceTrace::AfterFrame() {
  const double now = FixedTime();
  const bool stepped = now != lastFixedTime_;
  lastFixedTime_ = now;
  if (!racer_.IsRacing() || (!stepped && !steps_.empty())) return;
  steps_.push_back({racer_.GetCar()->GetPosition(), racer_.currentPoint});
}

std::vector<GateSegment> GateSegments(GameScreenRunner& runner) {
  std::vector<GateSegment> gates;
  for (const auto& checkPoint : runner.lapTracker->checkPoints) {
    const engine::Transform& transform = checkPoint->transform();
    GateSegment gate{checkPoint->gameObject().name(), transform.position(), transform.position()};
    if (const auto* box = checkPoint->GetComponent<engine::BoxCollider>()) {
      const Vector3 acrossX(box->size.x / 2.0f, 0.0f, 0.0f);
      const Vector3 acrossZ(0.0f, 0.0f, box->size.z / 2.0f);
      // The ends go through the transform, so the gate's rotation and scale count in the lengths
      // compared below. A box of size (1, 1, 4) without scaling gives lengths 1 and 4, so its
      // segment follows z. Equal lengths choose x.
      const auto ends = [&](Vector3 half) {
        return std::pair{transform.TransformPoint(box->center - half),
                         transform.TransformPoint(box->center + half)};
      };
      const auto [x0, x1] = ends(acrossX);
      const auto [z0, z1] = ends(acrossZ);
      const bool alongX = Vector3::Distance(x0, x1) >= Vector3::Distance(z0, z1);
      gate.from = alongX ? x0 : z0;
      gate.to = alongX ? x1 : z1;
    }
    gates.push_back(gate);
  }
  return gates;
}

// Each index is that of the later step of the pair, so 0 never appears.
std::vector<std::size_t> StepsCrossing(const GateSegment& gate, const std::vector<RaceStep>& steps) {
  std::vector<std::size_t> found;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    if (Crossing(gate, steps[i - 1].position, steps[i].position)) found.push_back(i);
  }
  return found;
}

std::vector<std::string> MissedGates(GameScreenRunner& runner, const std::vector<RaceStep>& steps,
                                     const std::vector<GateSegment>& gates, int laps) {
  const int count = static_cast<int>(gates.size());
  if (count == 0) return {"the course has no gates"};
  if (steps.empty()) return {"the car never raced"};
  const int total = count * laps;
  std::vector<std::string> missed;
  // The pass expected next, from 0 up to total. It never goes back, so each pass is reported at
  // most once.
  int next = 0;
  for (const GateCrossing& crossing : Crossings(steps, gates)) {
    if (next == total) break;
    // Gates from the expected one forward to the one crossed, wrapped round the lap; the second
    // modulo is needed because % keeps a negative sign.
    const int ahead = ((crossing.gate - next) % count + count) % count;
    const int behind = ((next - 1 - crossing.gate) % count + count) % count;
    // Nearer behind than ahead means the car turned back. With four gates and next = 1, crossing
    // gate 3 gives ahead 2 and behind 1 and is ignored, while gate 2 gives 1 and 2, so gate 1 is
    // reported missed. Before the first pass nothing lies behind, so the crossing counts as
    // forward.
    if (next > 0 && behind < ahead) continue;
    for (int skipped = next; skipped < next + ahead && skipped < total; ++skipped) {
      missed.push_back(PassText(gates, skipped) + " missed: the car crossed " +
                       gates[static_cast<std::size_t>(crossing.gate)].name + " next, at " +
                       PixelText(runner, crossing.at) + ", heading for line point " +
                       std::to_string(crossing.point));
    }
    // The cap matters when the car skips the last gate: with four gates, one lap and next = 3,
    // crossing gate 0 would give 5 instead of 4.
    next = std::min(next + ahead + 1, total);
  }
  // All that remains is put into one text. The early return for empty steps makes back() valid
  // here.
  if (next < total) {
    const RaceStep& last = steps.back();
    missed.push_back(PassText(gates, next) + (next + 1 < total ? " and every gate after it" : "") +
                     " never reached: the race ended at " + PixelText(runner, last.position) +
                     ", heading for line point " + std::to_string(last.point));
  }
  return missed;
}

RoadShare OnRoad(GameScreenRunner& runner, const std::vector<RaceStep>& steps) {
  RoadShare share;
  share.steps = static_cast<int>(steps.size());
  std::size_t i = 0;
  while (i < steps.size()) {
    if (IsRoad(runner.groundMap->Surface(steps[i].position))) {
      ++share.onRoad;
      ++i;
      continue;
    }
    // The inner loop stops at the first road step or the end, so the run is first to i - 1. Steps
    // 5, 6 and 7 off the road leave i at 8 and a length of 3.
    const std::size_t first = i;
    while (i < steps.size() && !IsRoad(runner.groundMap->Surface(steps[i].position))) ++i;
    const RaceStep& from = steps[first];
    const RaceStep& to = steps[i - 1];
    share.stretches.push_back("off the road for " + std::to_string(i - first) + " steps from " +
                              PixelText(runner, from.position) + " to " + PixelText(runner, to.position) +
                              ", heading for line points " + std::to_string(from.point) + " to " +
                              std::to_string(to.point));
  }
  return share;
}

std::string PixelText(GameScreenRunner& runner, Vector3 world) {
  const engine::Vector2 p = PointerOver(runner, world);
  return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ") px";
}

}  // namespace race_test
