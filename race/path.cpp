/*
 * Holds one racing line as an array of points and shows it through a ring of markers. While the
 * line is drawn, count marks its end and the entries after it are spare; AddPoint smooths the
 * input, limits the speed, tests the new segment against the gates and fills the next spare entry.
 * Replay and export walk Length instead of count, so Trim has to drop the spare entries before
 * them. BeginReplay then fills the ring and AdvanceMarkers carries it along the line, with
 * replayIndex as their shared position.
 */
#include "race/path.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/base64.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/number_text.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/round_to_float.hpp"
#include "game/game_state.hpp"
#include "game/screen_coords.hpp"
#include "race/lap_tracker.hpp"

using engine::Mathf;
using engine::RoundToFloat;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kDumpHeading = "Racing line of player ";
constexpr const char* kDumpCountLabel = ", points: ";
constexpr const char* kDumpDivider = "----------------";

// Element i of an array of n, a negative i counting from the end.
std::size_t Resolve(int i, int n, const char* what) {
  const int position = i < 0 ? i + n : i;
  if (position < 0 || position >= n) {
    throw engine::IndexError(std::string(what) + " " + std::to_string(i) + " is outside an array of " +
                             std::to_string(n));
  }
  return static_cast<std::size_t>(position);
}

}  // namespace

Path::Path(GameScreenRunner* lineRunner, std::shared_ptr<GroundMap> ground, bool shown,
           ObjectQueue* queuePrefab, engine::Color lineColor)
    : runner(lineRunner), groundMap(std::move(ground)), visible(shown) {
  if (lineRunner == nullptr) throw engine::ArgumentError("a racing line needs the race runner");
  if (!groundMap) throw engine::ArgumentError("a racing line needs the ground map");
  // A line that is not shown gets no ring; the drawing methods check visible before they touch
  // markers.
  if (!visible) return;
  markers = engine::Object::Instantiate(queuePrefab, Vector3::zero(), engine::Quaternion::identity());
  color = lineColor;
  if (ObjectQueue* ring = markers.get()) {
    ring->Init(queueSize);
    ring->SetMaterial(LineMaterial(0));
  }
}

void Path::Reset() {
  // A new array rather than a cleared one, so anyone still sharing the old points keeps them
  // unchanged.
  points = std::make_shared<Points>(static_cast<std::size_t>(maxPoints));
  count = 0;
  if (ObjectQueue* ring = markers.get()) ring->SetMaterial(LineMaterial(0));
}

void Path::SetPoints(std::shared_ptr<Points> newPoints) {
  if (!newPoints) throw engine::ArgumentError("a racing line cannot be set from no points");
  points = std::move(newPoints);
  ConvertPoints();
}

void Path::ConvertPoints() {
  // Length is used because count still describes the array that was just replaced.
  const int n = Length();
  for (int i = 0; i < n; ++i) ToWorld(At(i), false);
  count = n;
}

// Returns the speed actually stored, as a fraction, so the caller can follow the limited value. A
// full line stores nothing and returns 1.
float Path::AddPoint(Vector2 position, float speed, int lap) {
  if (IsFull()) return 1.0f;
  const int slot = count;
  // Worked on as a copy of the spare point: the gate test below may cut the
  // line, and the point goes to wherever the line ends after it.
  PathPoint p = At(slot);
  const Vector2 smoothed = Smooth(position);
  // Rounding to float before the floor keeps whole percentages: 0.29f times 100 is just under 29
  // in double and would otherwise floor to 28.
  const int percent = Mathf::FloorToInt(RoundToFloat(double{speed} * 100.0));
  p.x = smoothed.x;
  p.y = smoothed.y;
  p.worldPosition = MapToWorld(p);
  p.speed = percent;
  p.lap = lap;
  if (count > 0) {
    const PathPoint& previous = At(count - 1);
    // The speed may change by at most maxSpeedStep per point. If that were 5, a speed of 80 after
    // one of 60 would be stored as 65 and returned as 0.65.
    if (p.speed > previous.speed + maxSpeedStep) p.speed = previous.speed + maxSpeedStep;
    if (p.speed < previous.speed - maxSpeedStep) p.speed = previous.speed - maxSpeedStep;
    const Vector3 from = previous.worldPosition;
    // The tracker sends its messages during this call, so previous must not be used after it. The
    // first point of a line has no segment and tests no gate.
    runner->lapTracker->TestSegment(from, p.worldPosition, segmentLayerMask);
  }
  PathPoint& stored = At(count);
  stored = p;
  ++count;
  if (visible) DrawPoint(stored);
  return RoundToFloat(stored.speed / 100.0);
}

// Weighted mean of the new position and up to smoothingWindow - 1 older points, each weighing
// smoothingDecay times the one after it. With a window of 3 and a decay of 0.5, x = 120 after 80
// and 100 gives (120 + 50 + 20) / 1.75, floored to 108.
Vector2 Path::Smooth(Vector2 position) const {
  Vector2 sum = position;
  float total = 1.0f;
  float weight = 1.0f;
  for (int i = count - 1; i > count - smoothingWindow; --i) {
    if (i < 0) break;
    const PathPoint& older = At(i);
    weight = RoundToFloat(double{weight} * smoothingDecay);
    sum.x = RoundToFloat(double{sum.x} + double{older.x} * weight);
    sum.y = RoundToFloat(double{sum.y} + double{older.y} * weight);
    total = RoundToFloat(double{total} + weight);
  }
  return {static_cast<float>(Mathf::FloorToInt(RoundToFloat(double{sum.x} / total))),
          static_cast<float>(Mathf::FloorToInt(RoundToFloat(double{sum.y} / total)))};
}

void Path::AppendPoint(PathPoint& point, bool draw) {
  // Runs before the copy so that the stored point carries the world position and the drawn flag;
  // the caller's point is changed too.
  ToWorld(point, draw);
  // With no spare entry left, At throws an IndexError here, unlike AddPoint, which returns
  // quietly.
  At(count) = point;
  ++count;
}

PathPoint& Path::ToWorld(PathPoint& point, bool draw) {
  point.worldPosition = MapToWorld(point);
  if (draw && visible) DrawPoint(point);
  return point;
}

// Removes only the unbroken run of that lap at the end: laps 0, 0, 1, 1 cut at 1 leave two points,
// while a cut at 0 removes none. The cut entries become spare and their markers stay as they are.
void Path::CutAtLap(int lap) {
  int i = count - 1;
  while (i >= 0 && At(i).lap == lap) --i;
  count = i + 1;
}

void Path::Trim() {
  const int n = count;
  auto trimmed = std::make_shared<Points>();
  trimmed->reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) trimmed->push_back(At(i));
  points = std::move(trimmed);
  count = n;
}

PathPoint& Path::GetPoint(int i) { return At(i); }

bool Path::DrawPoint(PathPoint& point) {
  if (!visible) return false;
  ObjectQueue* ring = markers.get();
  const bool placed = ring != nullptr && ring->Place(point.worldPosition + lineLift, color);
  // A point refused for lying too near the last marker counts as not drawn.
  point.drawn = placed;
  return placed;
}

void Path::ClearMarkers() {
  if (!visible) return;
  if (ObjectQueue* ring = markers.get()) ring->HideAll();
  for (int i = 0; i < count; ++i) At(i).drawn = false;
}

void Path::ResetMarkers(int n) {
  ClearMarkers();
  if (ObjectQueue* ring = markers.get()) ring->Init(n);
}

void Path::BeginReplay() {
  if (!visible) return;
  const int players = GameState::GetPlayerCount();
  const int n =
      queueSizes[Resolve(players - 1, static_cast<int>(queueSizes.size()), "replay ring for player count")];
  // Init makes new markers and sets filling again, so it has to precede FillMarkers, which sets
  // their material and loops while filling holds.
  ResetMarkers(n);
  FillMarkers(0, LineMaterial(1));
}

void Path::FillMarkers(int start, engine::Material* material) {
  ObjectQueue* ring = markers.get();
  if (ring != nullptr) ring->SetMaterial(material);
  int i = start;
  // Filling ends with the first placement that reuses a visible marker. If a ring of 4 accepts
  // every point, points 0 to 4 are placed, 1 to 4 stay visible and replayIndex becomes 5. Without
  // a ring, or with an empty one, the loop runs to the end of the line.
  while ((ring == nullptr || ring->IsFilling()) && i < Length()) {
    DrawPoint(At(i));
    ++i;
  }
  replayIndex = i;
}

void Path::AdvanceMarkers() {
  if (!visible) return;
  // Points refused for spacing are passed over, so a call moves the trail by one accepted marker.
  while (replayIndex < Length()) {
    const int j = replayIndex;
    replayIndex = j + 1;
    if (DrawPoint(At(j))) break;
  }
  // From the call that uses up the last point onwards, each call hides one marker and the trail
  // shrinks from its tail.
  if (replayIndex >= Length()) {
    if (ObjectQueue* ring = markers.get()) ring->HideOldest();
  }
}

std::string Path::ToBase64() const {
  const int n = Length();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) * PathPoint::kByteSize);
  // Point k starts at byte k * kByteSize, so the records lie back to back in line order.
  for (int k = 0; k < n; ++k) At(k).Write(bytes, k * PathPoint::kByteSize);
  return engine::Base64Encode(bytes);
}

std::string Path::ToText() const {
  std::string text;
  const int n = Length();
  for (int k = 0; k < n; ++k) {
    text += At(k).ToString();
    if (k < n - 1) text += PathPoint::kTextSeparator;
  }
  return text;
}

void Path::LogPoints(int playerIndex) const {
  engine::Debug::Log(std::string(kDumpHeading) + engine::FormatInt(playerIndex) + kDumpCountLabel +
                     engine::FormatInt(Length()));
  engine::Debug::Log(kDumpDivider);
  engine::Debug::Log(ToText());
  engine::Debug::Log(kDumpDivider);
}

PathPoint& Path::At(int i) const {
  // The check is against the whole array, not count, which lets AddPoint reach the spare entry at
  // count. Index -1 is therefore the last array entry, not necessarily the last drawn point.
  const int n = Length();
  const std::size_t index = Resolve(i, n, "point");
  return (*points)[index];
}

// Points are kept in pixels of the reference screen, so they are normalized by that size before
// the ground map places them.
Vector3 Path::MapToWorld(const PathPoint& point) const {
  return groundMap->ScreenToWorld(
      ScreenCoords::PixelsToNormalized(Vector2(point.x, point.y), GameState::referenceScreen, true));
}

engine::Material* Path::LineMaterial(int index) const {
  const auto& materials = runner->lineMaterials;
  return materials[Resolve(index, static_cast<int>(materials.size()), "line material")].get();
}
